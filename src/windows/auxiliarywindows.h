#pragma once

// The auxiliary windows: welcome, help, About, JPEG repair and the two progress sheets.
#include "windows/aboutwin.h"
#include "windows/fixjpegs.h"
#include "windows/infowin.h"
#include "windows/openwin.h"
#include "windows/progresswin.h"
#include "windows/progwin.h"
