#pragma once
// TForm14, caption "Mode": switches the sheet between creation and evolution mode. The window
// shows the sheet's mode and hides itself as soon as it stops being the active window.
#include "app/FormBase.h"

#include <memory>

class QLabel;
class QRadioButton;

namespace folio {

class TForm14 : public FormBase {
    Q_OBJECT
public:
    explicit TForm14(Windows& windows);
    ~TForm14() override;

    QRadioButton* RadioButton1; // "Character Creation"
    QLabel* Label1;             // "All the rules to crate a"
    QLabel* Label2;             // "new character"
    QRadioButton* RadioButton2; // "Character Evolution"
    QLabel* Label3;             // "Use this to advance "
    QLabel* Label4;             // "Skills or Attributes"

    // Leaving the window closes it, so it never stays open behind the main window.
    void FormDeactivate() override;

    // Ticks the radio button of the sheet's mode.
    void UpdateFromSheet();

public slots:
    void RadioButton1Click(); // creation mode
    void RadioButton2Click(); // evolution mode

private:
    std::shared_ptr<bool> alive_;
    bool syncing_ = false;
};

} // namespace folio
