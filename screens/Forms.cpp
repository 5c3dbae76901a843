// The list of existing windows in the order of their creation.
#include "screens/Forms.h"

namespace clickmonger {

namespace {

std::vector<QPointer<QWidget>>& Registry()
{
    static std::vector<QPointer<QWidget>> forms;
    return forms;
}

} // namespace

void RegisterForm(QWidget* form)
{
    Registry().emplace_back(form);
}

std::vector<QWidget*> ExistingForms()
{
    std::vector<QWidget*> forms;
    for (const QPointer<QWidget>& form : Registry())
        if (form) forms.push_back(form);
    return forms;
}

void UnloadAllForms()
{
    const std::vector<QWidget*> forms = ExistingForms();
    // The game is ending: the windows go without their own close handling, which would keep
    // a question on screen or finish an interlude.
    for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
        (*it)->hide();
        (*it)->deleteLater();
    }
    Registry().clear();
}

void DiscardAllForms()
{
    const std::vector<QWidget*> forms = ExistingForms();
    for (auto it = forms.rbegin(); it != forms.rend(); ++it)
        delete *it;
    Registry().clear();
}

} // namespace clickmonger
