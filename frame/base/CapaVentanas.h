#pragma once
// Every window header includes this first. Window code is compiled with Qt
// Widgets; rules and the frame's lower layers are not, so a unit of theirs
// that reaches a window header, by its published name or by a relative
// path, stops here instead of compiling against a window it must not see.
#ifndef QT_WIDGETS_LIB
#error "Una unidad sin ventanas (reglas o capas bajas del marco) no incluye cabeceras de ventanas."
#endif
