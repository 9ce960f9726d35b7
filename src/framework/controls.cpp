/*
 * Wraps Qt widgets as the window controls and sets their shared fonts. Each control turns a Qt
 * signal or overridden event into a call of one of its std::function members. That call goes
 * through run(), which skips an unset handler and runs a set one under guarded. Setters that can
 * raise change events go through throughQt, so a handler's error comes back to the calling code.
 * Text fields pass dragged local files on to their parents, and the progress bar keeps its own
 * maximum so that a maximum of 0 still shows a determinate bar.
 */
#include "framework/controls.h"

#include "framework/dialogs.h"
#include "framework/guard.h"

#include <QApplication>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QUrl>
#include <algorithm>

namespace fw {

QFont systemFont()
{
    QFont face = QApplication::font();
    // The font stack tries the listed faces in order and ends with the application font's own
    // family, so some face is always found.
    face.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("Helvetica"),
                      face.family()});
    face.setPixelSize(standardTextSize);
    return face;
}

void setTextSize(QWidget* control, int pixels)
{
    // Zero or a negative size leaves the control's current font untouched.
    if (pixels <= 0)
        return;
    QFont font = control->font();
    font.setPixelSize(pixels);
    control->setFont(font);
}

void setBold(QWidget* control, bool bold)
{
    // The control's font is copied, changed and set back, so only this one attribute changes and
    // every other font setting stays.
    QFont font = control->font();
    font.setBold(bold);
    control->setFont(font);
}

void setItalic(QWidget* control, bool italic)
{
    QFont font = control->font();
    font.setItalic(italic);
    control->setFont(font);
}

namespace {
// An unset handler is simply skipped, so a control whose event nobody hooked does nothing.
void run(const std::function<void()>& handler)
{
    if (handler)
        guarded(handler);
}
} // namespace

StaticText::StaticText(const QString& text, QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setText(text);
}

void StaticText::setText(const QString& text)
{
    // text_ keeps the text exactly as given for Text(), while the label shows the displayText form
    // of it.
    text_ = text;
    QLabel::setText(displayText(text));
}

void StaticText::Refresh(bool immediately)
{
    if (immediately)
        repaint();
    else
        update();
}

PushButton::PushButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
{
    connect(this, &QPushButton::clicked, this, [this] { run(Action); });
}

void PushButton::Push()
{
    throughQt([this] { click(); });
}

BevelButton::BevelButton(const QString& caption, QWidget* parent) : PushButton(caption, parent)
{
    // A bevel button never takes the keyboard focus, so clicking it leaves the focus where it was.
    setFocusPolicy(Qt::NoFocus);
}

void BevelButton::setIcon(const PicturePtr& icon)
{
    if (!icon) {
        QPushButton::setIcon(QIcon());
        return;
    }
    QPushButton::setIcon(QIcon(QPixmap::fromImage(icon->image())));
    // The icon size is set to the image's own size, so the picture shows unscaled.
    setIconSize(icon->image().size());
}

void BevelButton::setBackgroundColor(const QColor& colour)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Button, colour);
    setPalette(palette);
}


Slider::Slider(QWidget* parent) : QSlider(Qt::Horizontal, parent)
{
    // Tracking makes ValueChanged run at every step while the thumb is dragged, not only when it
    // is released.
    setTracking(true);
    setTickPosition(QSlider::NoTicks);
    setSingleStep(1);
    setPageStep(20);
    connect(this, &QSlider::valueChanged, this, [this] { run(ValueChanged); });
}

void Slider::setValue(int value)
{
    throughQt([&] { QSlider::setValue(value); });
}

void Slider::setRange(int minimum, int maximum)
{
    throughQt([&] { QSlider::setRange(minimum, maximum); });
}

void Slider::enterEvent(QEnterEvent* event)
{
    QSlider::enterEvent(event);
    run(MouseEnter);
}

void Slider::leaveEvent(QEvent* event)
{
    QSlider::leaveEvent(event);
    run(MouseExit);
}

TextField::TextField(const QString& text, QWidget* parent) : QLineEdit(text, parent), lastText_(text)
{
    // lastText_ holds the last text reported, so TextChange runs only when the text truly differs
    // from it.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& now) {
        if (now == lastText_)
            return;
        lastText_ = now;
        run(TextChange);
    });
}

void TextField::setText(const QString& text)
{
    // Setting the same text again raises no signal and keeps the cursor and selection where they
    // are.
    if (text != QLineEdit::text())
        throughQt([&] { QLineEdit::setText(text); });
}

void TextField::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // Coming back to the window or leaving a popup is no new focus for the field.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        run(GotFocus);
}

void TextField::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        run(LostFocus);
}

void TextField::keyPressEvent(QKeyEvent* event)
{
    if (KeyDown) {
        QString key = event->text();
        // Return and Enter have their own key texts, CR (13) and character 3, so a handler can
        // tell them apart.
        if (event->key() == Qt::Key_Return)
            key = QString(QChar(13));
        else if (event->key() == Qt::Key_Enter)
            key = QString(QChar(3));
        // A true answer consumes the key; any other answer lets the field handle the key as usual.
        if (guarded([&] { return KeyDown(key); }, false)) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

namespace {
bool carriesLocalFiles(const QMimeData* data)
{
    // No data, or data without URLs, is not a file drag, and the field handles it as text.
    if (!data || !data->hasUrls())
        return false;
    const QList<QUrl> urls = data->urls();
    return std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); });
}
} // namespace

void TextField::dragEnterEvent(QDragEnterEvent* event)
{
    if (carriesLocalFiles(event->mimeData()))
        event->ignore(); // the parents are asked next
    else
        QLineEdit::dragEnterEvent(event);
}

void TextField::dragMoveEvent(QDragMoveEvent* event)
{
    if (carriesLocalFiles(event->mimeData()))
        event->ignore();
    else
        QLineEdit::dragMoveEvent(event);
}

void TextField::dropEvent(QDropEvent* event)
{
    if (carriesLocalFiles(event->mimeData()))
        event->ignore();
    else
        QLineEdit::dropEvent(event);
}

Canvas::Canvas(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

void Canvas::setBackdrop(const PicturePtr& picture)
{
    backdrop_ = picture;
    update();
}

void Canvas::Refresh(bool immediately)
{
    if (immediately)
        repaint();
    else
        update();
}

void Canvas::paintEvent(QPaintEvent*)
{
    // Without a backdrop nothing is drawn, so the widget's own background shows.
    if (!backdrop_)
        return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), backdrop_->image());
}

GroupBox::GroupBox(const QString& caption, QWidget* parent) : QGroupBox(caption, parent)
{
    // The box ignores the mouse, so clicks inside it reach the widgets beneath instead of stopping
    // at the frame.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

Separator::Separator(Qt::Orientation orientation, QWidget* parent) : QFrame(parent)
{
    setFrameShape(orientation == Qt::Vertical ? QFrame::VLine : QFrame::HLine);
    setFrameShadow(QFrame::Sunken);
}

ProgressBar::ProgressBar(QWidget* parent) : QProgressBar(parent)
{
    setTextVisible(false);
    setRange(0, maximum_);
    setValue(0);
}

void ProgressBar::setMaximum(int maximum)
{
    // The value is read before the range changes, because setRange could already have moved it.
    const int value = Value();
    maximum_ = maximum;
    setRange(0, std::max(1, maximum)); // a range of 0..0 would turn the bar into a busy animation
    setValue(value);                   // a new range would otherwise reset a value beyond it
}

// The value is held inside 0..maximum_: with a maximum of 50, a value of 80 shows 50, and a
// maximum of 0 or less holds every value at 0.
void ProgressBar::setValue(int value) { QProgressBar::setValue(std::clamp(value, 0, std::max(0, maximum_))); }

void ProgressBar::Refresh(bool immediately)
{
    if (immediately)
        repaint();
    else
        update();
}

} // namespace fw
