/*
 * Supplies small pieces for fixed windows: a label that runs pointer callbacks, a read-only plain
 * text area whose text has CR between lines, and free functions that shrink label fonts until the
 * text fits, set text colours, lock a window's content size and title bar buttons, and centre a
 * window over another.
 */
#include "framework/windowparts.h"

#include "framework/dialogs.h"
#include "framework/guard.h"
#include "framework/window.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>

namespace fw {

LinkText::LinkText(const QString& text, QWidget* parent) : StaticText(text, parent) {}

// Reads WindowText, one of the two roles that setTextColor sets.
QColor LinkText::TextColor() const { return palette().color(QPalette::WindowText); }

void LinkText::setTextColor(const QColor& colour) { fw::setTextColor(this, colour); }

void LinkText::enterEvent(QEnterEvent* event)
{
    StaticText::enterEvent(event);
    // Each callback is optional; an unset one is skipped.
    if (MouseEnter)
        guarded(MouseEnter);
}

void LinkText::leaveEvent(QEvent* event)
{
    StaticText::leaveEvent(event);
    if (MouseExit)
        guarded(MouseExit);
}

void LinkText::mousePressEvent(QMouseEvent* event)
{
    // Without a handler the base class decides, so the press can go on to the window's content
    // filter.
    if (!MouseDown) {
        StaticText::mousePressEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    // Accepted before the handler runs, so the press stays with the label whatever the handler
    // answers.
    event->accept();
    guarded([&] { return MouseDown(at.x(), at.y()); }, false);
}

TextArea::TextArea(QWidget* parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setFrameShape(QFrame::Box);
    QPalette palette = this->palette();
    // White background and black text are fixed, whatever the system palette is.
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    setPalette(palette);
}

QString TextArea::Text() const
{
    QString text = toPlainText();
    // Example: "a\nb" in the editor is answered as "a", CR, "b".
    text.replace(QLatin1Char('\n'), QChar(13));
    return text;
}

void TextArea::setText(const QString& text) { setPlainText(displayText(text)); }

void fitTextToBounds(StaticText* label)
{
    const auto fits = [label] {
        // A wrapping label fits when the height it needs at its width is no more than its height.
        if (label->wordWrap())
            return label->heightForWidth(label->width()) <= label->height();
        const QFontMetrics metrics(label->font());
        const QStringList lines = label->text().split(QLatin1Char('\n'));
        return std::all_of(lines.begin(), lines.end(),
                           [&](const QString& line) { return metrics.horizontalAdvance(line) <= label->width(); })
               && metrics.height() * lines.size() <= label->height() + metrics.descent();
    };
    QFont font = label->font();
    // QFontInfo gives the real pixel size even when the font was set in points.
    int size = QFontInfo(font).pixelSize();
    // Shrinks one pixel at a time and stops at 8 pixels, even when the text still does not fit
    // there.
    while (!fits() && size > 8) {
        font.setPixelSize(--size);
        label->setFont(font);
    }
}

void fitTextsToBounds(Window& window)
{
    // findChildren also finds labels nested deeper in the content area.
    for (StaticText* label : window.content()->findChildren<StaticText*>())
        fitTextToBounds(label);
}

void setTextColor(QWidget* control, const QColor& colour)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    control->setPalette(palette);
}

void setFixedContentSize(Window& window, int width, int height)
{
    window.setWidth(width);
    window.setHeight(height);
    // Minimum and maximum both equal the content size, so the user cannot resize; the Window
    // setters add the menu bar height.
    window.setContentMinimumSize(width, height);
    window.setContentMaximumSize(width, height);
}

void setTitleBarButtons(Window& window, bool minimise)
{
    // CustomizeWindowHint shows only the buttons listed, so no maximise button appears.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if (minimise)
        flags |= Qt::WindowMinimizeButtonHint;
    window.setWindowFlags(flags);
}

void centreOverFrontWindow(Window& window)
{
    QRect over;
    // The active window counts unless it is this window itself.
    if (QWidget* active = QApplication::activeWindow(); active && active != &window)
        over = active->frameGeometry();
    if (!over.isValid()) {
        const std::vector<Window*> open = Window::openWindows();
        // The last match in openWindows order wins, not the first.
        for (Window* other : open)
            if (other != &window && other->isVisible())
                over = other->frameGeometry();
        // When no other window is visible, a hidden window that has been opened counts.
        if (!over.isValid())
            for (Window* other : open)
                if (other != &window && other->isOpened())
                    over = other->frameGeometry();
    }
    // Last fallback: the primary screen's available area.
    if (!over.isValid())
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            over = screen->availableGeometry();
    if (!over.isValid())
        return;
    // Centred by frame size, so the title bar is included. Example: a 400x300 frame over
    // (0,0,1000,800) moves to (300, 250).
    const QSize size = window.frameGeometry().size();
    window.move(over.x() + (over.width() - size.width()) / 2, over.y() + (over.height() - size.height()) / 2);
}

} // namespace fw
