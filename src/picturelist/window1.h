#pragma once

#include "framework/controls.h"
#include "framework/listbox.h"
#include "framework/picture.h"
#include "framework/window.h"
#include "picturelist/picturerow.h"
#include "picturelist/workingpicture.h"

#include <QStringList>

// The main window: the picture list, the preview box, the slide and thumbnail size controls, the
// gallery title and description fields, and the gallery generator's command.
//
// Its code lives in several files: window1.cpp (layout and controls, opening, size controls),
// window1_selection.cpp (selection, preview and list editing), window1_adding.cpp (adding pictures)
// and the generator's files.
class Window1Class : public fw::Window {
    Q_OBJECT
public:
    Window1Class();

    // The slide size slider's range. The working picture is kept at least as large as the largest
    // slide, since nothing shows or writes it larger.
    static constexpr int minSlideSize = 100;
    static constexpr int maxSlideSize = 2400;

    // The picture behind the preview at full size, and the preview made from it.
    fw::PicturePtr originalPicture;
    fw::PicturePtr newPicture;
    // The size value remembered when the pointer enters the slide size slider or a size field gets
    // the keyboard focus; the width nudge compares the new size with it.
    qint64 xyz = 0;
    // The native paths of the items of the drop being handled.
    QStringList imgs;

    // The controls, in the order they are made.
    fw::StaticText* StaticText4 = nullptr;
    fw::PushButton* makeBtn = nullptr;
    fw::StaticText* pagesFolder = nullptr;
    fw::StaticText* thumbsFolder = nullptr;
    fw::StaticText* picturesFolder = nullptr;
    fw::StaticText* mainFolder = nullptr;
    fw::StaticText* mainFolderFullPath = nullptr;
    fw::GroupBox* GroupBox1 = nullptr;
    fw::Slider* Slider1 = nullptr;
    fw::Slider* Slider2 = nullptr;
    fw::StaticText* StaticText1 = nullptr;
    fw::StaticText* StaticText2 = nullptr;
    fw::StaticText* StaticText5 = nullptr;
    fw::StaticText* StaticText6 = nullptr;
    fw::TextField* imgWidth = nullptr;
    fw::TextField* thumbWidth = nullptr;
    fw::BevelButton* BevelButton1 = nullptr;
    fw::Canvas* Canvas1 = nullptr;
    fw::ListBox* ListBox1 = nullptr;
    fw::StaticText* origSize = nullptr;
    fw::BevelButton* delBtn = nullptr;
    fw::StaticText* picCounter = nullptr;
    fw::BevelButton* rotateBtn = nullptr;
    fw::PushButton* saveBtn = nullptr;
    fw::StaticText* StaticText3 = nullptr;
    fw::Separator* Separator1 = nullptr;
    fw::TextField* imageDescription = nullptr;
    fw::TextField* galleryTitle = nullptr;

    // Control handlers.
    void makeBtn_Action();
    void Slider1_ValueChanged();
    void Slider1_MouseEnter();
    void Slider1_MouseExit();
    void Slider2_ValueChanged();
    void imgWidth_GotFocus();
    void imgWidth_TextChange();
    void thumbWidth_LostFocus();
    void thumbWidth_GotFocus();
    void thumbWidth_Open();
    void BevelButton1_Action();
    void Canvas1_Open();
    void ListBox1_Change();
    bool ListBox1_DragReorderRows(int newPosition, int parentRow);
    void ListBox1_DoubleClick();
    void delBtn_Action();
    void rotateBtn_Action();
    void saveBtn_Action();
    bool imageDescription_KeyDown(const QString& key);
    void imageDescription_TextChange();
    bool galleryTitle_KeyDown(const QString& key);

    // Window events.
    void Event_Open() override;
    void Event_DropObject(fw::DragItem& item, int action) override;
    bool Event_MouseDown(int x, int y) override;
    bool Event_CancelClose(bool appQuitting) override;
    bool IsEventImplemented(const QString& name) const;

    // The gallery generator.
    bool makeTheFolders();
    QString resizeImages();
    void makeIndex();
    void makePages();
    void makeStyles();

    // Adding pictures.
    QString stripExtension(const QString& name) const;
    void addFolder(const fw::FolderItemPtr& folder, int n);
    void addFiles(const fw::FolderItemPtr& file);
    void somethingAdded();
    int count(fw::DragItem& item);
    // The row that adding proposes for a picture file: its name, the name without its extension written
    // as markup (nameAsMarkup), its path, no turns.
    PictureRow newRow(const fw::FolderItem& file) const;

    // Selects the row alone, as setting ListIndex does, and always rebuilds the working picture, the
    // preview and the description from the row's file, also when the row was selected already (the
    // list runs its change event only when the selection really changes). A row the list does not have
    // selects none, as setting ListIndex does: on an empty list that changes nothing.
    void selectRow(int row);

private:
    int workingSize() const;
    // Opens the working picture again when the slide size grows past what it covers.
    void coverSlideSize(int size);
    void addDroppedFiles(fw::DragItem& item);
    void Layout();
    void showPlaceholder(); // the preview shows the placeholder fitted to the box
    void CreateControls();

    // The picture fitted to the slide size, made again only for another picture or size: Rotate
    // reselects the row with its picture kept, whose fitted picture has not changed.
    fw::PicturePtr fittedToSlide(const fw::PicturePtr& picture, int size);

    OpenedPictures opened_;
    PictureRow workingRow_; // the row the working picture was built from, as it was then
    struct {
        std::weak_ptr<fw::Picture> source;
        int size = 0;
        fw::PicturePtr picture;
    } lastFit_;
};

inline fw::WindowAccessor<Window1Class> Window1;
