#pragma once
// The one text conversion of the program: sheet and file text is single-byte Windows-1252, the
// windows show Unicode. A character that Windows-1252 cannot hold becomes "?" on the way in.
#include <QString>
#include <QStringView>

#include <string>
#include <string_view>

namespace folio {

QString fromCp1252(std::string_view bytes);
std::string toCp1252(QStringView text);
// The first character of `text` that Windows-1252 cannot hold (one or two code units); empty when
// every character fits.
QString firstOutsideCp1252(QStringView text);

} // namespace folio
