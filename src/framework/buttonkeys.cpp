#include "framework/buttonkeys.h"

#include "framework/controls.h"
#include "framework/errors.h"
#include "framework/guard.h"

#include <QKeyEvent>
#include <QPointer>

namespace fw {

namespace {

enum class Role { Default, Cancel };

bool isKeyOf(Role role, const QKeyEvent* key)
{
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    if (role == Role::Default)
        return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    return key->key() == Qt::Key_Escape;
}

// Watches the window for the key that a control of it left unused (controls pass on the keys they do
// not use, up to their window) and pushes the button.
class ButtonKey : public QObject {
public:
    ButtonKey(PushButton* button, Role role) : QObject(button), button_(button), role_(role) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !button_ || watched != button_->window())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!isKeyOf(role_, key) || !button_->isVisible() || !button_->isEnabled())
            return false;
        guarded([this] { button_->Push(); });
        return true;
    }

private:
    QPointer<PushButton> button_;
    Role role_;
};

void attach(PushButton* button, Role role)
{
    QWidget* window = require(button, "The button")->window();
    if (window == button)
        throw Error(QStringLiteral("The button is not placed in a window."));
    window->installEventFilter(new ButtonKey(button, role));
}

} // namespace

void makeDefaultButton(PushButton* button)
{
    attach(button, Role::Default);
    button->setDefault(true);
}

void makeCancelButton(PushButton* button) { attach(button, Role::Cancel); }

} // namespace fw
