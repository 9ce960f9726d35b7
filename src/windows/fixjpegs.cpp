/*
 * Implements the JPEG repair window and the free functions that do its work. When the window opens
 * it registers image/jpeg as its drop type. Each drop goes through repairJPEGs, which walks the
 * dropped entries and writes the type and creator codes to each file. A first message then gives
 * the count of files marked, and a second one, shown only when something failed, lists the
 * failures. The message builders take plain values, so they can be called without a window.
 */
#include "windows/fixjpegs.h"

#include "app/resourcepictures.h"
#include "framework/buttonkeys.h"
#include "framework/dialogs.h"
#include "framework/errors.h"
#include "framework/folderitem.h"
#include "framework/xattr.h"

namespace {
// Carriage return, the line break used in the message texts.
constexpr QChar cr(13);

void blackText(QWidget* label) { fw::setTextColor(label, Qt::black); }
} // namespace

JPEGRepairResult repairJPEGs(fw::DragItem& item)
{
    JPEGRepairResult result;
    // A do-while, because the DragItem already stands on the first entry: that entry is treated
    // before NextItem is asked for another, so a drop of a single file is handled too.
    do {
        const fw::FolderItemPtr file = item.FolderItem();
        if (!file)
            continue;
        try {
            fw::setClassicCodes(file->NativePath(), {QStringLiteral("JPEG"), QStringLiteral("prvw")});
            // Counted only when setClassicCodes returns; only fw::IOError is caught here.
            ++result.fixed;
        } catch (const fw::IOError& error) {
            // The failed file is not counted. For example, three files with one failure give fixed
            // 2 and one line in failures.
            result.failures << error.message();
        }
    } while (item.NextItem());
    return result;
}

// Sent even when nothing was marked, so a drop whose files all failed reads "0 JPEG file(s)
// dropped and fixed!".
QString jpegRepairMessage(int fixed)
{
    return QStringLiteral("JPEG repair") + cr + cr + QString::number(fixed)
           + QStringLiteral(" JPEG file(s) dropped and fixed!") + cr
           + QStringLiteral("The MacType was set to 'JPEG' and the MacCreator ID to 'prvw' (Preview.app).");
}

// The failures follow the count, one per line. Two failures give "2 JPEG file(s) could not be
// fixed:" and then two lines.
QString jpegRepairFailureMessage(const QStringList& failures)
{
    return QStringLiteral("JPEG repair") + cr + cr + QString::number(failures.size())
           + QStringLiteral(" JPEG file(s) could not be fixed:") + cr + failures.join(cr);
}

FixJPEGsClass::FixJPEGsClass()
{
    Layout();
    CreateControls();
}

void FixJPEGsClass::Layout()
{
    setWindowTitle(QStringLiteral("Pictavo - JPEG repair"));
    fw::setTitleBarButtons(*this, true);
    fw::setFixedContentSize(*this, 568, 296);
    fw::centreOverFrontWindow(*this);
}

void FixJPEGsClass::CreateControls()
{
    // The box ends at y 20 + 220 = 240, so the Close button at y 258 sits below it.
    GroupBox1 = addControl(new fw::GroupBox(QStringLiteral("JPEG repair")), QStringLiteral("GroupBox1"),
                           {20, 20, 528, 220});
    fw::setTextSize(GroupBox1, 12);
    fw::setBold(GroupBox1, true);

    const auto label = [this](const QString& name, const QString& text, QRect bounds, int points, bool wraps) {
        auto* control = addControl(new fw::StaticText(text), name, bounds);
        fw::setTextSize(control, points);
        control->setWordWrap(wraps);
        blackText(control);
        return control;
    };
    StaticText1 = label(QStringLiteral("StaticText1"),
                        QStringLiteral("To fix type and creator, drag and drop the JPEG files onto this window."),
                        {221, 95, 300, 47}, 12, true);
    fw::setBold(StaticText1, true);
    StaticText2 = label(QStringLiteral("StaticText2"), QStringLiteral("Pictavo will refuse some JPEGs files?"),
                        {221, 68, 318, 21}, 14, true);
    fw::setBold(StaticText2, true);
    StaticText3 = label(QStringLiteral("StaticText3"),
                        QStringLiteral("JPEG image files transferred from digital cameras or cell phones may not be "
                                       "recognized by Pictavo, if this happens it's because the MacType and "
                                       "MacCreator ID are not set correctly. "),
                        {221, 168, 300, 66}, 12, true);
    fw::setItalic(StaticText3, true);

    Rectangle1 = addControl(new fw::Rectangle, QStringLiteral("Rectangle1"), {53, 68, 140, 140});
    Rectangle1->setAttribute(Qt::WA_TransparentForMouseEvents); // a frame only: clicks go through

    // The 128 by 128 icon at (60, 74) lies inside the 140 by 140 frame at (53, 68), 5 to 7 pixels
    // from each of its edges.
    Canvas1 = new fw::Canvas;
    Canvas1->setBackdrop(Resources::fixJPEGicon());
    addControl(Canvas1, QStringLiteral("Canvas1"), {60, 74, 128, 128});
    Canvas1->setAttribute(Qt::WA_TranslucentBackground);

    StaticText4 = label(QStringLiteral("StaticText4"),
                        QStringLiteral("Make sure the files have the extension .jpg or .jpeg"), {221, 136, 318, 20},
                        12, false);
    fw::setBold(StaticText4, true);

    PushButton1 = addControl(new fw::PushButton(QStringLiteral("Close")), QStringLiteral("PushButton1"),
                             {219, 258, 131, 20});
    fw::setTextSize(PushButton1, 12);
    fw::makeDefaultButton(PushButton1);
    PushButton1->Action = [this] { PushButton1_Action(); };

    StaticText5 = label(QStringLiteral("StaticText5"),
                        QStringLiteral("(set the correct Mac type to 'JPEG' and creator to 'prvw')"),
                        {115, 17, 419, 20}, 12, false);
    // Runs after every label has its text and size.
    fw::fitTextsToBounds(*this);
}

void FixJPEGsClass::PushButton1_Action() { Close(); }

// Registers the drop type each time the window opens; Event_DropObject receives what is dropped.
void FixJPEGsClass::Event_Open() { AcceptFileDrop(QStringLiteral("image/jpeg")); }

void FixJPEGsClass::Event_DropObject(fw::DragItem& item, int)
{
    // The drop action is not used; every drop is treated the same way.
    const JPEGRepairResult result = repairJPEGs(item);
    fw::MsgBox(jpegRepairMessage(result.fixed));
    // The failure message comes only after the count message, and only when at least one file
    // failed.
    if (!result.failures.isEmpty())
        fw::MsgBox(jpegRepairFailureMessage(result.failures));
}
