#pragma once
// The colour scheme in use: a few process-wide colours read from a section
// of "Zupel_SKC.INI" beside the program. Painting windows with it is
// ControlSkin's job; grids read their colours from here.
#include "base/CapaVentanas.h"
#include <QColor>
#include <QString>

namespace ControlSkin {
struct TEsquemaColores {
    QColor DBGRID_FONDO;
    QColor DBGRID_TITULOS;
    QColor DBGRID_SELECTED_TIT;
    QColor DBGRID_FONT;
    QColor TRADIOGROUP;
    QColor TLISTBOX;
    QColor TEDIT;
};

inline const QString ArchivoColores = QStringLiteral("Zupel_SKC.INI");
inline const QColor ColorMemo{0xEE, 0xEE, 0xEE};

// The colours in use (readable defaults until a scheme is loaded).
const TEsquemaColores &Colores();
// The scheme with every key at its default (no file or no section).
TEsquemaColores EsquemaPorDefecto();

// A colour as the scheme file writes it: "$BBGGRR" (blue, green, red, as
// hexadecimal digits), a decimal number in the same order, or a name such as
// clNavy or clBtnFace.
bool TextoAColor(const QString &texto, QColor &color);

// Reads a scheme file. A missing file or section is no failure (every key
// takes its default). A value that is not a colour stops the reading: false,
// with the failure colours in esquema.
bool LeerEsquema(const QString &archivo, const QString &seccion, TEsquemaColores &esquema);
void EstablecerColores(const TEsquemaColores &esquema);
}
