/*
 * Turns colour text from an INI section into a TEsquemaColores and holds the one scheme in use.
 * The Claves table ties each key to its default text and its field, and both the defaults and the
 * reading walk it. LeerEsquema fills only the caller's struct; what Colores returns changes when
 * EstablecerColores copies a scheme over the shared one.
 */
#include "widgets/EsquemaColores.h"
#include "base/TIniFile.h"
#include <QHash>

namespace {
// The low byte is red and the third byte blue, so 0x800000 gives QColor(0, 0, 128). The top byte
// is dropped, so "$00E6E6E6" and "$E6E6E6" are the same colour.
QColor Bgr(quint32 v) { return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF)); }

ControlSkin::TEsquemaColores &Actual()
{
    static ControlSkin::TEsquemaColores e = ControlSkin::EsquemaPorDefecto();
    return e;
}

// A new key needs its field in the struct and one row in Claves; no other code here lists the keys
// to read. campo is a pointer to member, applied as esquema.*(c.campo).
struct TClave {
    const char *nombre;
    const char *defecto;
    QColor ControlSkin::TEsquemaColores::*campo;
};
// In the order the file is read. DBGRID_FONT defaults to black, so that grids
// stay readable when the file or the key is missing.
const TClave Claves[] = {
    {"DBGRID_FONDO", "$FFFFFF", &ControlSkin::TEsquemaColores::DBGRID_FONDO},
    {"DBGRID_TITULOS", "$FFFFFF", &ControlSkin::TEsquemaColores::DBGRID_TITULOS},
    {"DBGRID_SELECTED_TIT", "$FFFFFF", &ControlSkin::TEsquemaColores::DBGRID_SELECTED_TIT},
    {"DBGRID_FONT", "$000000", &ControlSkin::TEsquemaColores::DBGRID_FONT},
    {"TRADIOGROUP", "$00E6E6E6", &ControlSkin::TEsquemaColores::TRADIOGROUP},
    {"TLISTBOX", "$00FBF9EA", &ControlSkin::TEsquemaColores::TLISTBOX},
    {"TEDIT", "$FFFFFF", &ControlSkin::TEsquemaColores::TEDIT},
};

// Sets five of the seven fields. DBGRID_SELECTED_TIT and TEDIT keep what the reading had left in
// them when it stopped.
void ColoresDeFalla(ControlSkin::TEsquemaColores &e)
{
    e.DBGRID_FONDO = Bgr(0xF5F2EB);
    e.DBGRID_TITULOS = Bgr(0xE1D7BB);
    e.DBGRID_FONT = Bgr(0x800000); // navy
    e.TRADIOGROUP = Bgr(0xC0EFC0);
    e.TLISTBOX = Bgr(0xC0EFC0);
}

// Matches the name in any letter case, fixed colours first. color is untouched when the result is
// false.
bool ColorDeNombre(const QString &nombre, QColor &color)
{
    static const QHash<QString, quint32> fijos = {
        {QStringLiteral("clblack"), 0x000000}, {QStringLiteral("clmaroon"), 0x000080}, {QStringLiteral("clgreen"), 0x008000},
        {QStringLiteral("clolive"), 0x008080}, {QStringLiteral("clnavy"), 0x800000}, {QStringLiteral("clpurple"), 0x800080},
        {QStringLiteral("clteal"), 0x808000}, {QStringLiteral("clgray"), 0x808080}, {QStringLiteral("clsilver"), 0xC0C0C0},
        {QStringLiteral("clred"), 0x0000FF}, {QStringLiteral("cllime"), 0x00FF00}, {QStringLiteral("clyellow"), 0x00FFFF},
        {QStringLiteral("clblue"), 0xFF0000}, {QStringLiteral("clfuchsia"), 0xFF00FF}, {QStringLiteral("claqua"), 0xFFFF00},
        {QStringLiteral("clltgray"), 0xC0C0C0}, {QStringLiteral("cldkgray"), 0x808080}, {QStringLiteral("clwhite"), 0xFFFFFF},
        {QStringLiteral("clmoneygreen"), 0xC0DCC0}, {QStringLiteral("clskyblue"), 0xF0CAA6},
        {QStringLiteral("clcream"), 0xF0FBFF}, {QStringLiteral("clmedgray"), 0xA4A0A0}};
    static const QHash<QString, QPalette::ColorRole> sistema = {
        {QStringLiteral("clbtnface"), QPalette::Button}, {QStringLiteral("clwindow"), QPalette::Base},
        {QStringLiteral("clwindowtext"), QPalette::Text}, {QStringLiteral("clhighlight"), QPalette::Highlight},
        {QStringLiteral("clhighlighttext"), QPalette::HighlightedText}, {QStringLiteral("clbtntext"), QPalette::ButtonText},
        {QStringLiteral("clbtnshadow"), QPalette::Dark}, {QStringLiteral("clbtnhighlight"), QPalette::Light},
        {QStringLiteral("clscrollbar"), QPalette::Mid}, {QStringLiteral("clinfobk"), QPalette::ToolTipBase},
        {QStringLiteral("clinfotext"), QPalette::ToolTipText}, {QStringLiteral("clgraytext"), QPalette::PlaceholderText},
        {QStringLiteral("clappworkspace"), QPalette::Window}, {QStringLiteral("clmenu"), QPalette::Window},
        {QStringLiteral("clmenutext"), QPalette::WindowText}, {QStringLiteral("cl3ddkshadow"), QPalette::Shadow},
        {QStringLiteral("cl3dlight"), QPalette::Midlight}};
    const QString n = nombre.toLower();
    if (auto it = fijos.find(n); it != fijos.end()) {
        color = Bgr(*it);
        return true;
    }
    if (auto it = sistema.find(n); it != sistema.end()) {
        // The role is resolved against the palette of this moment and stored as a plain colour, so
        // a later palette change does not reach a scheme already read.
        color = QPalette().color(*it);
        return true;
    }
    return false;
}
}

const ControlSkin::TEsquemaColores &ControlSkin::Colores() { return Actual(); }

ControlSkin::TEsquemaColores ControlSkin::EsquemaPorDefecto()
{
    TEsquemaColores e;
    // Every default in Claves must parse: the result is not checked, and a bad one would leave its
    // field an invalid QColor.
    for (const TClave &c : Claves) TextoAColor(QString::fromLatin1(c.defecto), e.*(c.campo));
    return e;
}

bool ControlSkin::TextoAColor(const QString &texto, QColor &color)
{
    const QString t = texto.trimmed();
    bool ok = false;
    qulonglong v = 0;
    // "$00FBF9EA" is read in base 16 as 0xFBF9EA, which Bgr turns into red 0xEA, green 0xF9, blue
    // 0xFB.
    if (t.startsWith(u'$')) v = t.mid(1).toULongLong(&ok, 16);
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) v = t.mid(2).toULongLong(&ok, 16);
    else v = t.toULongLong(&ok, 10);
    // Text that is no number, or a number over 32 bits, goes on to the names. "$1FFFFFFFF" is too
    // large and is no name either, so it gives false.
    if (ok && v <= 0xFFFFFFFFull) {
        color = Bgr(quint32(v));
        return true;
    }
    return ColorDeNombre(t, color);
}

void ControlSkin::EstablecerColores(const TEsquemaColores &esquema) { Actual() = esquema; }

bool ControlSkin::LeerEsquema(const QString &archivo, const QString &seccion, TEsquemaColores &esquema)
{
    // Filled before reading because a bad value ends the loop early: if TLISTBOX does not parse,
    // TEDIT has not been read yet and still holds its default.
    esquema = EsquemaPorDefecto();
    const TIniFile ini(archivo);
    for (const TClave &c : Claves) {
        const QString valor = ini.ReadString(seccion, QString::fromLatin1(c.nombre), QString::fromLatin1(c.defecto));
        if (!TextoAColor(valor, esquema.*(c.campo))) {
            ColoresDeFalla(esquema);
            return false;
        }
    }
    return true;
}
