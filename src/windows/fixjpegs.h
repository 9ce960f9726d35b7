#pragma once

#include "framework/controls.h"
#include "framework/rectangle.h"
#include "framework/window.h"
#include "framework/windowparts.h"

#include <QStringList>

// The JPEG repair window. JPEG files dropped onto it get the classic type code "JPEG" and the creator
// code "prvw", kept as extended attributes of each file; a message then tells how many files were
// marked, and a second one names the files that could not be.
class FixJPEGsClass : public fw::Window {
    Q_OBJECT
public:
    FixJPEGsClass();

    // The controls, in the order they are made.
    fw::GroupBox* GroupBox1 = nullptr;
    fw::StaticText* StaticText1 = nullptr;
    fw::StaticText* StaticText2 = nullptr;
    fw::StaticText* StaticText3 = nullptr;
    fw::Rectangle* Rectangle1 = nullptr;
    fw::Canvas* Canvas1 = nullptr;
    fw::StaticText* StaticText4 = nullptr;
    fw::PushButton* PushButton1 = nullptr;
    fw::StaticText* StaticText5 = nullptr;

    void PushButton1_Action();
    void Event_Open() override;
    void Event_DropObject(fw::DragItem& item, int action) override;

private:
    void Layout();
    void CreateControls();
};

inline fw::WindowAccessor<FixJPEGsClass> fixJPEGs;

// The outcome of marking the files of one drop.
struct JPEGRepairResult {
    int fixed = 0;        // files that now keep both codes
    QStringList failures; // one line for each file that could not be marked: its path and the reason
};

// Gives each file the type code "JPEG" and the creator code "prvw"; an entry without a file is
// skipped. A file that cannot be marked is recorded and the next file is still treated.
JPEGRepairResult repairJPEGs(fw::DragItem& item);

// The messages that report a drop: the count, then the failures when there are any.
QString jpegRepairMessage(int fixed);
QString jpegRepairFailureMessage(const QStringList& failures);
