/*
 * Builds the help window: two help texts, each joined from paragraphs by helpText, are shown as
 * word-wrapped labels on the two pages of a tab panel, and OK closes the window. The texts are
 * free functions, so they can be built without a window. CreateControls has to make TabPanel1
 * before the labels, because each label is put on one of its pages.
 */
#include "windows/infowin.h"

#include "framework/buttonkeys.h"
#include "framework/windowparts.h"

#include <QStringList>

namespace {

// Carriage return, the line and paragraph break of the help texts.
constexpr QChar cr(13);

// Joins the lines of each paragraph by CR and the paragraphs by an empty line.
QString helpText(const QList<QStringList>& paragraphs)
{
    // For example, {{"a", "b"}, {"c"}} joins to "a\rb\r\rc"; an empty list gives an empty string,
    // and a single paragraph gets no separator.
    QStringList joined;
    for (const QStringList& lines : paragraphs)
        joined << lines.join(cr);
    return joined.join(QString(cr) + cr);
}

} // namespace

// Nine paragraphs; only the first and the last have two lines.
QString gettingStartedHelp()
{
    return helpText({
        {QStringLiteral("Start by adding some pictures or a folder full of pictures, by drag and drop onto the "
                        "application's icon or onto the main window."),
         QStringLiteral("Recognised formats: jpg, jpeg, tif, tiff, pct, psd, gif, png and all format that are "
                        "natively supported by macOS.")},
        {QStringLiteral("Note: the original images remains untouched.")},
        {QStringLiteral("To set the order of the slide show, in the list drag up or down one or more image names.")},
        {QStringLiteral("The rotate button turns the selected pictures in 90° steps, and the thumb will be rotated "
                        "too.")},
        {QStringLiteral("Accept or change the description of each picture (proposed is the file name with no "
                        "extension), then press 'Return' or 'Enter' to save the changes and go to the next image.")},
        {QStringLiteral("To remove pictures, select one or more of them and click the trash button at the bottom.")},
        {QStringLiteral("Don't forget to check the preferences: they customise the layout of the gallery.")},
        {QStringLiteral("Finally click the 'Save the Gallery..' button: the images, thumbnails, HTML pages and style "
                        "sheet are written to a folder of your choice.")},
        {QStringLiteral("The selected browser will be launched to preview the gallery."),
         QStringLiteral("After changes, don't forget to reload the pages, or the browser shows the copies in its own "
                        "cache.")},
    });
}

// Three paragraphs. The trailing CR belongs to the second paragraph's own last line, so it adds to
// the two CRs that helpText puts between paragraphs.
QString fileMenuHelp()
{
    return helpText({
        {QStringLiteral("Save, Save As.., to save a reference list for the gallery. Use the Open menu or drag the file "
                        "onto the app icon to open it again. Saved are the image's list and descriptions, gallery "
                        "layout and styles.")},
        {QStringLiteral("Adding images to a saved gallery."),
         QStringLiteral("To do so, add first the new pictures to an empty list and then open the saved gallery "
                        "references' list.")
             + cr}, // two empty lines before the next heading
        {QStringLiteral("Pictavo will refuse some JPEG images?"),
         QStringLiteral("The JPEG repair function will correct the macType of the files; they mostly come from other "
                        "devices such as spme old cell phone or cameraa.")},
    });
}

InfoWinClass::InfoWinClass()
{
    Layout();
    CreateControls();
}

void InfoWinClass::Layout()
{
    setWindowTitle(QStringLiteral("Pictavo - Help"));
    fw::setTitleBarButtons(*this, false);
    fw::setFixedContentSize(*this, 680, 538);
    fw::centreOverFrontWindow(*this);
}

void InfoWinClass::CreateControls()
{
    // The tab titles are at indexes 0 and 1, matching the page numbers passed to helpLabel below.
    TabPanel1 = addControl(new fw::TabPanel({QStringLiteral("Gerring started"), QStringLiteral("File Menu")}),
                           QStringLiteral("TabPanel1"), {20, 20, 640, 483});

    // Each label is added to the window under its name and then put on the given page, 0 for the
    // first tab and 1 for the second.
    const auto helpLabel = [this](const QString& name, const QString& text, QRect bounds, int page) {
        auto* label = addControl(new fw::StaticText(text), name, bounds);
        label->setWordWrap(true);
        fw::setTextColor(label, Qt::black);
        TabPanel1->addToPage(label, page);
        return label;
    };
    // The first text is the longer one, so its label is 424 high against 274 for the second.
    Label1 = helpLabel(QStringLiteral("Label1"), gettingStartedHelp(), {40, 60, 600, 424}, 0);
    Label2 = helpLabel(QStringLiteral("Label2"), fileMenuHelp(), {40, 60, 600, 274}, 1);

    PushButton1 = addControl(new fw::PushButton(QStringLiteral("OK")), QStringLiteral("PushButton1"),
                             {300, 515, 80, 20});
    fw::makeDefaultButton(PushButton1);
    PushButton1->Action = [this] { PushButton1_Action(); };
}

// Closes the window held by the infoWin accessor rather than calling Close on this object.
void InfoWinClass::PushButton1_Action() { infoWin->Close(); }
