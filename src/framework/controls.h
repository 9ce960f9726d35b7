#pragma once

#include "framework/picture.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <algorithm>
#include <functional>

// The controls the windows are made of. Each event is a std::function that the control runs through
// the dispatch guard. A change event runs for changes made by code as well as by the user, at once,
// and only when the value or text really changes. A setter called by code that runs an event passes
// the handler's error back to that code (see throughQt), never through Qt's frames.

namespace fw {

// Font settings shared by the controls that show text.
// Text sizes are in pixels, as the fixed layouts were drawn at 72 dpi (one point a pixel): a text then
// keeps within the bounds its layout gives it on any screen. 0 keeps the system size.
void setTextSize(QWidget* control, int pixels);
void setBold(QWidget* control, bool bold);
void setItalic(QWidget* control, bool italic);

// The system font of every window, at its standard size. The layouts were drawn for the classic
// 13-pixel system face: a face with its metrics keeps every text inside its control, whatever the
// desktop's own font is. The desktop's font stands in when none of them is installed.
constexpr int standardTextSize = 13;
QFont systemFont();

// A label. Lines of its text are joined by CR; an invisible label keeps its text as a variable.
class StaticText : public QLabel {
    Q_OBJECT
public:
    explicit StaticText(const QString& text = {}, QWidget* parent = nullptr);
    QString Text() const { return text_; }
    void setText(const QString& text);
    void Refresh(bool immediately = false);

private:
    QString text_;
};

class PushButton : public QPushButton {
    Q_OBJECT
public:
    explicit PushButton(const QString& caption = {}, QWidget* parent = nullptr);
    std::function<void()> Action;
    QString Caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    // Presses the button as a click would.
    void Push();
};

// A flat button with a caption or an icon; it takes no keyboard focus.
class BevelButton : public PushButton {
    Q_OBJECT
public:
    explicit BevelButton(const QString& caption = {}, QWidget* parent = nullptr);
    void setIcon(const PicturePtr& icon); // none shows no icon
    void setBackgroundColor(const QColor& colour);
};

class Slider : public QSlider {
    Q_OBJECT
public:
    explicit Slider(QWidget* parent = nullptr);
    std::function<void()> ValueChanged;
    std::function<void()> MouseEnter;
    std::function<void()> MouseExit;
    int Value() const { return value(); }
    void setValue(int value);
    // A range that leaves the value outside moves it to the nearer end (a change event).
    void setRange(int minimum, int maximum);
    void setMinimum(int minimum) { setRange(minimum, std::max(minimum, maximum())); }
    void setMaximum(int maximum) { setRange(std::min(minimum(), maximum), maximum); }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

// A one-line text field.
class TextField : public QLineEdit {
    Q_OBJECT
public:
    explicit TextField(const QString& text = {}, QWidget* parent = nullptr);
    std::function<void()> TextChange;
    std::function<void()> GotFocus;
    std::function<void()> LostFocus;
    // The key's text ("\r" for Return, character 3 for Enter); true consumes the key.
    std::function<bool(const QString& key)> KeyDown;
    QString Text() const { return text(); }
    void setText(const QString& text);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Files dragged over the field are left to the window (its file drops), not taken as text.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QString lastText_;
};

// A drawing area that shows a picture as its backdrop, at the top-left corner and its own size.
class Canvas : public QWidget {
    Q_OBJECT
public:
    explicit Canvas(QWidget* parent = nullptr);
    PicturePtr Backdrop() const { return backdrop_; }
    void setBackdrop(const PicturePtr& picture);
    void Refresh(bool immediately = false);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PicturePtr backdrop_;
};

class GroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit GroupBox(const QString& caption = {}, QWidget* parent = nullptr);
};

// A vertical (or horizontal) line.
class Separator : public QFrame {
    Q_OBJECT
public:
    explicit Separator(Qt::Orientation orientation = Qt::Vertical, QWidget* parent = nullptr);
};

// A determinate bar: a maximum of 0 (an empty folder) shows an empty bar, not a busy animation, and a
// value outside 0..maximum is held at the nearer end instead of being dropped.
class ProgressBar : public QProgressBar {
    Q_OBJECT
public:
    explicit ProgressBar(QWidget* parent = nullptr);
    int Maximum() const { return maximum_; }
    void setMaximum(int maximum);
    int Value() const { return value(); }
    void setValue(int value);
    void Refresh(bool immediately = false);

private:
    int maximum_ = 100;
};

} // namespace fw
