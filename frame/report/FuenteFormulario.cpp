/*
 * Builds the font for text printed on forms, picking the Liberation face or its DejaVu substitute
 * by what the font database holds.
 */
#include "report/FuenteFormulario.h"
#include <QFontDatabase>

QFont FuenteFormulario(double puntos, bool negrita, bool cursiva, bool serif)
{
    // Looked up on the first call and kept, so a font installed while the program runs is not
    // noticed until a restart.
    static const bool haySans = QFontDatabase::hasFamily(QStringLiteral("Liberation Sans"));
    static const bool haySerif = QFontDatabase::hasFamily(QStringLiteral("Liberation Serif"));
    QString familia;
    if (serif) familia = haySerif ? QStringLiteral("Liberation Serif") : QStringLiteral("DejaVu Serif");
    else familia = haySans ? QStringLiteral("Liberation Sans") : QStringLiteral("DejaVu Sans");
    QFont f(familia);
    f.setStyleHint(serif ? QFont::Serif : QFont::SansSerif);
    f.setPointSizeF(puntos);
    f.setBold(negrita);
    f.setItalic(cursiva);
    // Unhinted glyphs scale linearly: the same widths on screen, printer and PDF.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}
