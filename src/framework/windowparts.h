#pragma once

#include "framework/controls.h"

#include <QPlainTextEdit>
#include <QWidget>
#include <functional>

// Controls and window settings that the small fixed windows (welcome, About, help, JPEG repair) need
// beside those of controls.h.

namespace fw {

class Window;

// A label that answers the pointer: it runs MouseEnter and MouseExit as the pointer comes and goes,
// and MouseDown on a press, which then stays with the label whatever the handler answers. Without a
// MouseDown handler a press goes on to the window as on any label.
class LinkText : public StaticText {
    Q_OBJECT
public:
    explicit LinkText(const QString& text = {}, QWidget* parent = nullptr);
    std::function<bool(int x, int y)> MouseDown;
    std::function<void()> MouseEnter;
    std::function<void()> MouseExit;
    QColor TextColor() const;
    void setTextColor(const QColor& colour);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

// A multi-line text area of plain text. Lines of its text are joined by CR.
class TextArea : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TextArea(QWidget* parent = nullptr);
    QString Text() const;
    void setText(const QString& text);
    // Keeps the text out of a strip along the bottom edge, where another control lies over the area.
    void keepClearAtBottom(int pixels) { setViewportMargins(0, 0, 0, pixels); }
};

// Lowers the text size of a label, when needed, until its text fits its bounds (its width for one
// line, its height for a label that wraps), so that no text of a fixed layout is cut off.
void fitTextToBounds(StaticText* label);
// The same for every label of the window.
void fitTextsToBounds(Window& window);

// Sets the text colour of a label or text area.
void setTextColor(QWidget* control, const QColor& colour);

// Window settings of a fixed window: its content size, which the user cannot change, and the title
// bar buttons (close always; minimise when asked).
void setFixedContentSize(Window& window, int width, int height);
void setTitleBarButtons(Window& window, bool minimise);

// Places the window centred over the window in front: the active window, else a visible window of the
// application, else the window being opened, else the main screen.
void centreOverFrontWindow(Window& window);

} // namespace fw
