#include "qel/Error.h"

void qel_error(const char* /*file*/, int /*line*/, const char* /*format*/, ...) {}
