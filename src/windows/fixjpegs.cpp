#include "windows/fixjpegs.h"

FixJPEGsClass::FixJPEGsClass()
{
    setWindowTitle(QStringLiteral("Pictavo - JPEG repair"));
    setWidth(500);
    setHeight(300);
}
