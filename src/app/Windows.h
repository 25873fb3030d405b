#pragma once
// The sheet and the fifteen windows of the program, made once at start-up in window order.
// Every window holds a reference to this struct, through which its handlers reach the sheet
// and the other windows.
#include "sheet/Sheet.h"

#include <array>
#include <memory>

namespace folio {

class FormBase;
class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;
class TForm7;
class TForm8;
class TForm9;
class TForm10;
class TForm11;
class TForm12;
class TForm13;
class TForm14;
class TForm15;

struct Windows {
    Windows();
    ~Windows();
    Windows(const Windows&) = delete;
    Windows& operator=(const Windows&) = delete;

    // The character; it outlives the windows.
    Sheet sheet;

    std::unique_ptr<TForm1> form1;   // "Main"
    std::unique_ptr<TForm2> form2;   // "Select Advantage To Add"
    std::unique_ptr<TForm3> form3;   // "Info"
    std::unique_ptr<TForm4> form4;   // "Purchase Gear"
    std::unique_ptr<TForm5> form5;   // "Purchase Weapons"
    std::unique_ptr<TForm6> form6;   // "Learn Skills"
    std::unique_ptr<TForm7> form7;   // "Print Preview"
    std::unique_ptr<TForm8> form8;   // "Print"
    std::unique_ptr<TForm9> form9;   // "Edit Skill"
    std::unique_ptr<TForm10> form10; // "Skill Packages"
    std::unique_ptr<TForm11> form11; // "Print Data Set"
    std::unique_ptr<TForm12> form12; // "Save As"
    std::unique_ptr<TForm13> form13; // "Load"
    std::unique_ptr<TForm14> form14; // "Mode"
    std::unique_ptr<TForm15> form15; // "Aquired SP"

    // The fifteen windows in creation order.
    std::array<FormBase*, 15> forms() const;
};

// Creates the sheet and the fifteen windows in order, running each window's creation step right
// after the window is made (an error there is reported and start-up goes on). Shows nothing.
std::unique_ptr<Windows> createWindows();

} // namespace folio
