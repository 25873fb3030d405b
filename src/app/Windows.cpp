/*
 * Builds the fifteen windows around one sheet and takes them down in reverse. Slots fill from
 * form1 to form15 and empty from form15 to form1, so a window can reach lower-numbered ones both
 * while it is created and while it is destroyed.
 */
#include "app/Windows.h"

#include "app/ErrorReport.h"
#include "app/FormBase.h"
#include "app/Unit3.h"
#include "catalog/Unit2.h"
#include "catalog/Unit4.h"
#include "catalog/Unit5.h"
#include "catalog/Unit6.h"
#include "catalog/Unit9.h"
#include "packages/Unit10.h"
#include "persistence/Unit12.h"
#include "persistence/Unit13.h"
#include "printing/Unit11.h"
#include "printing/Unit7.h"
#include "printing/Unit8.h"
#include "sheet/Unit1.h"
#include "sheet/Unit14.h"
#include "sheet/Unit15.h"

namespace folio {

Windows::Windows() = default;

Windows::~Windows()
{
    // Later windows go first; the sheet goes last, after every window that observes it.
    form15.reset();
    form14.reset();
    form13.reset();
    form12.reset();
    form11.reset();
    form10.reset();
    form9.reset();
    form8.reset();
    form7.reset();
    form6.reset();
    form5.reset();
    form4.reset();
    form3.reset();
    form2.reset();
    form1.reset();
}

std::array<FormBase*, 15> Windows::forms() const
{
    // An entry is null while its window is not yet created.
    return {form1.get(), form2.get(), form3.get(), form4.get(), form5.get(),
            form6.get(), form7.get(), form8.get(), form9.get(), form10.get(),
            form11.get(), form12.get(), form13.get(), form14.get(), form15.get()};
}

namespace {

template <class Form>
void create(Windows& w, std::unique_ptr<Form>& slot)
{
    // The slot is filled before FormCreate runs, so code reaching this window through w finds it;
    // higher-numbered slots are still null then.
    slot = std::make_unique<Form>(w);
    Form* form = slot.get();
    guarded(w.sheet, [form] { form->FormCreate(); });
}

} // namespace

std::unique_ptr<Windows> createWindows()
{
    // Windows keep a reference to this object, so it lives on the heap, where returning the
    // pointer leaves its address unchanged.
    auto w = std::make_unique<Windows>();
    create(*w, w->form1);
    create(*w, w->form2);
    create(*w, w->form3);
    create(*w, w->form4);
    create(*w, w->form5);
    create(*w, w->form6);
    create(*w, w->form7);
    create(*w, w->form8);
    create(*w, w->form9);
    create(*w, w->form10);
    create(*w, w->form11);
    create(*w, w->form12);
    create(*w, w->form13);
    create(*w, w->form14);
    create(*w, w->form15);
    return w;
}

} // namespace folio
