#include "picturelist/window1.h"

// The gallery's pages: the index page, one page per slide and the style sheet.

void Window1Class::makeIndex() {}
void Window1Class::makePages() {}
void Window1Class::makeStyles() {}
