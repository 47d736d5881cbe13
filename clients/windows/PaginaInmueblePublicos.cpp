/*
 * Builds the public-data tab from tables of fields and keeps the country, province, locality and
 * barrio lists consistent with each other. Bloque and Caja turn each table into a grid of
 * controls, and MostrarDetalles picks the details page that suits the property's type. When the
 * user chooses a place, its handler reopens the lists below it and clears their ids in the row
 * held by m_dm. Opening and binding the lists can raise the same change signals as a user's
 * choice, so that work runs inside SinElegir, whose flag m_reabriendo makes the handlers return at
 * once. The "+" actions add a place under the chosen parent and write its id to the row.
 */
#include "clients/windows/PaginaInmueblePublicos.h"
#include "clients/rules/MDInmuebles.h"
#include "db/DM.h"
#include "db/Registro.h"
#include "session/Globales.h"
#include "widgets/Escritura.h"
#include "widgets/EtiquetaEnlace.h"
#include "widgets/FormBase.h"
#include "widgets/ZupelControles.h"
#include "windows/AgregarUbicacion.h"
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// The fields of the details pages: caption, column, kind ('n' whole number,
// 'd' decimal number (a surface, an amount), 't' text, 'c' check box, 'l'
// fixed list, '-' leaves its place in the row empty) and the unit after the
// box.
struct TCampo {
    const char *titulo;
    // Also becomes the control's object name, so it must match the column exactly. It is empty
    // only for the '-' filler, which makes no control.
    const char *campo;
    // Decides both the control and its input checks. Caja tests for 'l', 'n' and 'd'; whatever
    // else reaches it becomes a plain text box with no limit set.
    char tipo;
    // Left out of most entries; null means that no unit label is made and the box stands alone in
    // its cell.
    const char *sufijo = nullptr;
};
using L = QList<TCampo>;

// Detalles
const L DetCantidad = {{"Baños:", "cantBanios", 'n'}, {"Dormitorios:", "cantDormitorios", 'n'}, {"Suites:", "cantSuite", 'n'}};
// A column may appear in several tables: supCubierta is here, in CqlSuperficie and in
// DepSuperficie. All the pages exist at the same time, so object names repeat within the tab and a
// findChild by such a name returns just one of the boxes.
const L DetSuperficie = {{"Propia:", "supPropia", 'd'}, {"Cubierta:", "supCubierta", 'd'},
                         {"Descubierta:", "supDesc", 'd'}, {"Terreno:", "supTerreno", 'd'}};
// A table made up only of 'c' entries is laid out four to a row: these 17 take five rows, with
// "Cochera" alone in the last. Adding any other kind would change the whole block to two per row.
const L DetCuenta = {{"Cocina", "cocina", 'c'}, {"Lavadero", "lavadero", 'c'}, {"Comedor", "comedor", 'c'},
                     {"Terraza", "terraza", 'c'}, {"Jardín", "jardin", 'c'}, {"Armario", "armario", 'c'},
                     {"Calefacción", "calefaccion", 'c'}, {"Muebles", "muebles", 'c'}, {"Luz", "luz", 'c'},
                     {"Agua", "agua", 'c'}, {"Gas", "gas", 'c'}, {"Aire acondicionado", "aire", 'c'},
                     {"Teléfono", "telefono", 'c'}, {"Cable", "cable", 'c'}, {"Asfalto", "asfalto", 'c'},
                     {"Cloaca", "cloaca", 'c'}, {"Cochera", "cochera", 'c'}};
// The unit makes Bloque put the box and an "Años" label together in one cell; the other pages
// carry the unit in the caption of the same column.
const L DetOtros = {{"Antiguedad:", "antiguedad", 'n', "Años"}};
// C- Q - L, and the counts of a flat
const L CqlCantidad = {{"Dormitorios:", "cantDormitorios", 'n'}, {"Dor. en suites:", "cantDormitoriosSuite", 'n'},
                       {"Toilette:", "cantToilette", 'n'}, {"Baños:", "cantBanios", 'n'},
                       {"Baños en suites:", "cantBaniosSuite", 'n'}};
// Front and depth are text, so they accept any wording and get no decimal handling, unlike the
// surfaces. "Plantas:" writes pisosEdificio, a different column from the cantPisosEdificio of the
// flats page.
const L CqlSuperficie = {{"Sup. Cubierta:", "supCubierta", 'd'}, {"Sup. Desc.:", "supDesc", 'd'},
                         {"Terreno:", "supTerreno", 'd'}, {"Terreno frente:", "medidaTerrenoFrente", 't'},
                         {"Fondo:", "medidaTerrenoFondo", 't'}, {"Plantas:", "pisosEdificio", 'n'}};
const L CqlCuenta = {{"Lavadero", "lavadero", 'c'}, {"Terraza", "terraza", 'c'}, {"Pileta", "pileta", 'c'},
                     {"Galería", "galeria", 'c'}, {"Sala de estar", "salaEstar", 'c'}, {"Depósito", "deposito", 'c'},
                     {"Balcón", "balcon", 'c'}, {"Alarma", "alarma", 'c'}, {"Patio", "patio", 'c'},
                     {"Cloaca", "cloaca", 'c'}, {"Gas", "gas", 'c'}};
// For an 'l' entry the column name is also what ListaFija receives to build the list. These
// tipo... columns are separate from the check boxes of similar name: tipoCalefaccion here is not
// the calefaccion of DetCuenta.
const L CqlOtros = {{"Años antiguedad:", "antiguedad", 'n'}, {"Cocina:", "tipoCocina", 'l'},
                    {"Living:", "tipoLiving", 'l'}, {"Estacionamiento:", "tipoEstacionamiento", 'l'},
                    {"Quincho:", "tipoQuincho", 'l'}, {"Agua:", "tipoAgua", 'l'},
                    {"Calefacción:", "tipoCalefaccion", 'l'}, {"Sistema de frío:", "tipoSistFrio", 'l'}};
// Deptos
const L DepSuperficie = {{"Total:", "supPropia", 'd'}, {"Sup. Cubierta:", "supCubierta", 'd'}, {"Sup. Desc.:", "supDesc", 'd'}};
// Four of these lists share their columns with the CqlOtros table (kitchen, living, parking,
// heating), as does the cooling one; only tipoPosicion belongs to flats alone.
const L DepDetalles = {{"Cocina:", "tipoCocina", 'l'}, {"Living:", "tipoLiving", 'l'},
                       {"Estacionamiento:", "tipoEstacionamiento", 'l'}, {"Calefacción:", "tipoCalefaccion", 'l'},
                       {"Sistema de frío:", "tipoSistFrio", 'l'}, {"Posición:", "tipoPosicion", 'l'}};
// The '-' entry is the fourth, index 3, and fills the right half of the second row. "Expensas" at
// index 4 thus starts the third row with its amount beside it, and "Portero" starts the fourth
// next to its hours. Inserting or removing an entry before them breaks these pairs.
const L DepEdificio = {{"Nombre:", "nombreEdificio", 't'}, {"Cant. Pisos:", "cantPisosEdificio", 'n'},
                       {"Años Antiguedad:", "antiguedad", 'n'}, {"", "", '-'},
                       {"Expensas", "expensas", 'c'}, {"Valor promedio:", "valorExpensas", 'd'},
                       {"Portero", "portero", 'c'}, {"Horas portería:", "horasPorteria", 'n'}};
// "Patio Int." is only another caption for the patio column that CqlCuenta also shows; the shared
// patio of a building has its own column, patioComun.
const L DepCuenta = {{"Lavadero", "lavadero", 'c'}, {"Terraza", "terraza", 'c'}, {"Pileta", "pileta", 'c'},
                     {"Galería", "galeria", 'c'}, {"Sala de estar", "salaEstar", 'c'}, {"Depósito", "deposito", 'c'},
                     {"Balcón", "balcon", 'c'}, {"Alarma", "alarma", 'c'}, {"Patio Int.", "patio", 'c'},
                     {"Sum", "sumDepto", 'c'}, {"Gas", "gas", 'c'}, {"Baulera", "baulera", 'c'},
                     {"Ascensor", "ascensor", 'c'}, {"Laundry", "laundry", 'c'}, {"Patio en común", "patioComun", 'c'}};
// Terreno
const L TerSuperficie = {{"Terreno:", "supTerreno", 'd', "Mtrs 2."}, {"Terreno frente:", "medidaTerrenoFrente", 't'},
                         {"Fondo:", "medidaTerrenoFondo", 't'}};
// Some captions differ from the general page while the column is the same: "Electricidad" is luz
// and "Agua corriente" is agua. Both pages therefore show one value of the row under two names.
const L TerCuenta = {{"Perforación de agua", "perforacionAgua", 'c'}, {"Electricidad", "luz", 'c'},
                     {"Cloaca", "cloaca", 'c'}, {"Alumbrado público", "alumbradoPublico", 'c'},
                     {"Agua corriente", "agua", 'c'}, {"Barrio cerrado", "barrioCerrado", 'c'},
                     {"Riego por aspersión", "riegoAspersion", 'c'}, {"Forestado", "forestado", 'c'},
                     {"Gas Natural", "gas", 'c'}, {"Esquina", "esquina", 'c'}, {"Cercado", "cercado", 'c'}};
const L TerOtros = {{"Nombre loteo:", "nombreLoteo", 't'}};
// Campo. Its "Teléfono:" box has always written the lot name column:
// stored farms keep their text there, so it stays bound to it.
const L CamCantidad = {{"Potreros:", "potreros", 'n'}, {"Aguadas:", "aguadas", 'n'}, {"Molinos:", "molinos", 'n'},
                       {"Hectáreas:", "hectareasTotales", 't'}, {"Has monte:", "hectareasMonte", 't'}};
const L CamCuenta = {{"Electricidad", "luz", 'c'}, {"Agua corriente", "agua", 'c'}, {"Gas Natural", "gas", 'c'}};
const L CamOtros = {{"Aptitud:", "tipoAptitud", 'l'}, {"Teléfono:", "nombreLoteo", 't'}};

// The box of a number, text or fixed-list field, named after its column (a
// text takes what its column holds once bound to the property's row).
QWidget *Caja(const TCampo &c, QWidget *padre)
{
    // Fixed lists leave here, before the naming at the end, because ListaFija is given the column
    // name itself.
    if (c.tipo == 'l') return TPaginaInmueble::ListaFija(QLatin1String(c.campo), padre);
    auto *e = new TDBZupelEdit(padre);
    if (c.tipo == 'n') {
        // Nine digits reach 999999999 at most, which fits a 32-bit integer; a tenth digit could
        // pass its limit of 2147483647.
        e->setMaxLength(9); // an integer column
        TFFormBase::EnterComoTabNum(e);
    } else if (c.tipo == 'd') {
        e->setMaxLength(15);
        e->SetDecimal(true);
        TFFormBase::EnterComoTabDec(e);
    }
    e->setObjectName(QLatin1String(c.campo));
    return e;
}
}

TPaginaInmueblePublicos::TPaginaInmueblePublicos(TDM_Inmuebles *dm, QWidget *parent) : TPaginaInmueble(dm, parent)
{
    // The actions come before CrearUbicacion, which passes them to Boton while it builds the "+"
    // buttons.
    ANuevoPais = NuevaAccion(this, QStringLiteral("+"), &TPaginaInmueblePublicos::ANuevoPaisExecute);
    ANuevaProvincia = NuevaAccion(this, QStringLiteral("+"), &TPaginaInmueblePublicos::ANuevaProvinciaExecute);
    ANuevaLocalidad = NuevaAccion(this, QStringLiteral("+"), &TPaginaInmueblePublicos::ANuevaLocalidadExecute);
    ANuevoBarrio = NuevaAccion(this, QStringLiteral("+"), &TPaginaInmueblePublicos::ANuevoBarrioExecute);
    Escritura::Marcar({ANuevoPais, ANuevaProvincia, ANuevaLocalidad, ANuevoBarrio});
    auto *v = new QVBoxLayout(this);
    v->addWidget(CrearUbicacion());
    v->addWidget(CrearDetalles(), 1);
    v->addWidget(CrearDescripcion());
    // This setting governs only new countries and provinces; localities and barrios can be added
    // without it. It is applied after CrearUbicacion because the buttons are made there. Mostrar
    // only hides buttons, so it never brings these back.
    const bool altaZona = ParametrosEmpresa.permiteAltaZona;
    BNuevoPais->setVisible(altaZona);
    BNuevaProvincia->setVisible(altaZona);
}

QWidget *TPaginaInmueblePublicos::CrearUbicacion()
{
    auto *g = new QGroupBox(QStringLiteral("Ubicación:"), this);
    auto *f = new QGridLayout(g);
    // Country, province and locality are required and refuse an empty value; only the barrio may
    // be left blank.
    auto combo = [g](bool requerido) {
        auto *c = new TDBZupelLookupComboBox(g);
        c->SetPermiteNulo(!requerido);
        return c;
    };
    DBLCPais = combo(true);
    DBLCProvincia = combo(true);
    DBLCLocalidad = combo(true);
    DBLCBarrio = combo(false);
    BNuevoPais = Boton(ANuevoPais, g);
    BNuevaProvincia = Boton(ANuevaProvincia, g);
    BNuevaLocalidad = Boton(ANuevaLocalidad, g);
    BNuevoBarrio = Boton(ANuevoBarrio, g);
    // A list takes the width of its column, its add button beside it: a
    // locality reads whole ("Ciudad Autónoma de Buenos Aires").
    const auto conBoton = [g](TDBZupelLookupComboBox *lista, QToolButton *boton) {
        // The preferred width comes from the 20 characters set below and not from the longest
        // item, so reopening a list with longer names doesn't push the form wider. The stretch in
        // the row then lets the list grow with its column.
        lista->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        lista->setMinimumContentsLength(20);
        auto *w = new QWidget(g);
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(lista, 1);
        h->addWidget(boton);
        return w;
    };
    f->addWidget(new QLabel(QStringLiteral("País:"), g), 0, 0);
    f->addWidget(conBoton(DBLCPais, BNuevoPais), 0, 1);
    f->addWidget(new QLabel(QStringLiteral("Provincia:"), g), 0, 2);
    f->addWidget(conBoton(DBLCProvincia, BNuevaProvincia), 0, 3);
    f->addWidget(new QLabel(QStringLiteral("Localidad:"), g), 1, 0);
    f->addWidget(conBoton(DBLCLocalidad, BNuevaLocalidad), 1, 1);
    f->addWidget(new QLabel(QStringLiteral("Barrio:"), g), 1, 2);
    f->addWidget(conBoton(DBLCBarrio, BNuevoBarrio), 1, 3);
    DBEDireccion = new TDBZupelEdit(g);
    DBEDireccion->setObjectName(QStringLiteral("direccion"));
    DBEDireccion->SetPermiteNulo(false);
    f->addWidget(new QLabel(QStringLiteral("Dirección:"), g), 2, 0);
    f->addWidget(DBEDireccion, 2, 1);
    // Must run before the next line, because it creates the PEntreCalles that is placed there.
    CrearOtrosDatosDeUbicacion(g, f);
    f->addWidget(PEntreCalles, 4, 0, 1, 4);
    // The two columns that hold controls share the spare width equally; captions and the map in
    // column 4 keep their natural size.
    f->setColumnStretch(1, 1);
    f->setColumnStretch(3, 1);
    IMapaUbicacion = ImagenMapa(QStringLiteral("IMapaUbicacion"), g);
    f->addWidget(IMapaUbicacion, 0, 4, 2, 1, Qt::AlignCenter);
    // Each of these lists has others depending on it, so a change must reach them. The barrio is
    // the last level and needs no handler.
    connect(DBLCPais, &TDBZupelLookupComboBox::ValorCambiado, this, [this] { PaisElegido(); });
    connect(DBLCProvincia, &TDBZupelLookupComboBox::ValorCambiado, this, [this] { ProvinciaElegida(); });
    connect(DBLCLocalidad, &TDBZupelLookupComboBox::ValorCambiado, this, [this] { LocalidadElegida(); });
    return g;
}

// The street beside the address, as wide; number, floor, flat and postcode
// on the next row, each as wide as what it holds; the streets between
// (PEntreCalles) on a row of their own.
void TPaginaInmueblePublicos::CrearOtrosDatosDeUbicacion(QWidget *padre, QGridLayout *f)
{
    const auto caja = [](QWidget *p, const char *campo) {
        auto *e = new TDBZupelEdit(p);
        e->setObjectName(QLatin1String(campo));
        return e;
    };
    f->addWidget(new QLabel(QStringLiteral("Calle:"), padre), 2, 2);
    f->addWidget(caja(padre, "calle"), 2, 3);
    // The number is a width in characters, used below for the size of the box; it doesn't limit
    // what can be typed.
    const struct { const char *titulo, *campo; int cifras; } cortos[] = {
        {"Nro:", "numero", 6}, {"Piso:", "piso", 4}, {"Dto:", "dpto", 4}, {"Cod Postal:", "codPostal", 10}};
    auto *otros = new QWidget(padre);
    auto *h = new QHBoxLayout(otros);
    h->setContentsMargins(0, 0, 0, 0);
    for (const auto &t : cortos) {
        auto *e = caja(otros, t.campo);
        // Measures a run of zeros in the box's own font, so "Nro:" gets room for "000000" plus 16
        // pixels for frame and margins.
        e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QString(t.cifras, u'0')) + 16);
        // Only the first caption finds the inner row empty. It goes in column 0 of the outer grid,
        // in line with the captions above, while the others sit inside the row beside their boxes.
        if (h->count() == 0) f->addWidget(new QLabel(QString::fromUtf8(t.titulo), padre), 3, 0);
        else h->addWidget(new QLabel(QString::fromUtf8(t.titulo), otros));
        h->addWidget(e);
    }
    h->addStretch(1);
    f->addWidget(otros, 3, 1, 1, 3);
    PEntreCalles = new QWidget(padre);
    auto *ec = new QHBoxLayout(PEntreCalles);
    ec->setContentsMargins(0, 0, 0, 0);
    auto *entre = new TDBZupelEdit(PEntreCalles);
    entre->setObjectName(QStringLiteral("entreCalles"));
    ec->addWidget(new QLabel(QStringLiteral("Entre Calles:"), PEntreCalles));
    ec->addWidget(entre);
    // The box is created even when the company doesn't use it, so the layout and the column name
    // are there in both cases; only its visibility changes.
    PEntreCalles->setVisible(ParametrosEmpresa.verDatosExtrasInmueble);
    }

namespace {
// A block of fields: captions and boxes two to a row, check boxes four to a row.
template <class C> QWidget *Bloque(const char *titulo, const L &campos, QWidget *padre, C casilla)
{
    // An empty title gives a bare widget with no frame, and its layout margins are removed below
    // so that it lines up with its container.
    QWidget *b = *titulo ? new QGroupBox(QString::fromUtf8(titulo), padre) : new QWidget(padre);
    auto *g = new QGridLayout(b);
    if (!*titulo) g->setContentsMargins(0, 0, 0, 0);
    const bool casillas = std::all_of(campos.begin(), campos.end(), [](const TCampo &c) { return c.tipo == 'c'; });
    const int porFila = casillas ? 4 : 2;
    for (int i = 0; i < campos.size(); ++i) {
        const TCampo &c = campos[i];
        // Every field takes two grid columns, one for the caption and one for the box, hence the
        // doubling. Index 5 falls in row 1, column 2 among check boxes (5 / 4 and 5 % 4) and in
        // row 2, column 2 in a two-per-row block.
        const int fila = i / porFila, col = (i % porFila) * 2;
        // The position comes from the index and not from a count of placed controls, so skipping
        // the entry leaves its cell empty and the later ones don't move up.
        if (c.tipo == '-') continue;
        if (c.tipo == 'c') {
            // A check box carries its own caption, so it spans both columns of its place.
            g->addWidget(casilla(QLatin1String(c.campo), QString::fromUtf8(c.titulo), b), fila, col, 1, 2);
            continue;
        }
        QWidget *control = Caja(c, b);
        g->addWidget(new QLabel(QString::fromUtf8(c.titulo), b), fila, col);
        g->addWidget(c.sufijo ? TPaginaInmueble::EnFila(b, {control, new QLabel(QString::fromUtf8(c.sufijo), b)}) : control, fila,
                     col + 1);
    }
    // Only the odd columns, where the boxes are, take spare width; the captions stay tight against
    // them.
    for (int col = 1; col < porFila * 2; col += 2) g->setColumnStretch(col, 1);
    return b;
}
}

// The details pages as the agency reads them: what the property has
// ("Cantidad de:"), its measures ("Superficie:"), what it counts on ("Cuenta
// con:") and the rest; flats keep their measures, details and building on
// pages of their own.
QWidget *TPaginaInmueblePublicos::CrearDetalles()
{
    PCDetalles = new QStackedWidget(this);
    // Casilla is a member of the page and Bloque a free function, so the check-box maker is handed
    // over as a callable bound to this page.
    auto casilla = [this](const QString &campo, const QString &texto, QWidget *padre) { return Casilla(campo, texto, padre); };
    auto bloque = [&](const char *titulo, const L &campos, QWidget *padre) { return Bloque(titulo, campos, padre, casilla); };
    // Stacks the blocks from the top, with the stretch taking the height left over, and adds the
    // page to PCDetalles. The returned pointer is what MostrarDetalles later uses to choose a
    // page, so the order of adding has no effect on it.
    auto pagina = [this](QWidget *p, std::initializer_list<QWidget *> bloques) {
        auto *v = new QVBoxLayout(p);
        for (QWidget *b : bloques) v->addWidget(b);
        v->addStretch(1);
        PCDetalles->addWidget(p);
        return p;
    };
    auto nueva = [this] { return new QWidget(PCDetalles); };
    QWidget *p = nueva();
    TSDetalles = pagina(p, {bloque("Cantidad de:", DetCantidad, p), bloque("Superficie:", DetSuperficie, p),
                            bloque("Cuenta con:", DetCuenta, p), bloque("", DetOtros, p)});
    p = nueva();
    TSCQL = pagina(p, {bloque("Cantidad de:", CqlCantidad, p), bloque("Superficie:", CqlSuperficie, p),
                       bloque("Cuenta con:", CqlCuenta, p), bloque("", CqlOtros, p)});
    p = nueva();
    PCDeptos = new QTabWidget(p);
    PCDeptos->addTab(bloque("", DepSuperficie, PCDeptos), QStringLiteral("Superficie"));
    PCDeptos->addTab(bloque("", DepDetalles, PCDeptos), QStringLiteral("Detalles"));
    PCDeptos->addTab(bloque("", DepEdificio, PCDeptos), QStringLiteral("Datos del Edificio / Complejo"));
    // The tabs hold untitled blocks, whose layout margins Bloque set to zero; this gives them 6
    // pixels of space from the tab's frame.
    for (int i = 0; i < PCDeptos->count(); ++i) PCDeptos->widget(i)->setContentsMargins(6, 6, 6, 6);
    // Flats reuse the counts table of the C-Q-L page, which creates a second set of boxes on the
    // same columns.
    TSDeptos = pagina(p, {bloque("Cantidad de:", CqlCantidad, p), PCDeptos, bloque("Cuenta con:", DepCuenta, p)});
    p = nueva();
    TSTerreno = pagina(p, {bloque("Superficie:", TerSuperficie, p), bloque("Cuenta con:", TerCuenta, p), bloque("", TerOtros, p)});
    p = nueva();
    TSCampo = pagina(p, {bloque("Cantidad de:", CamCantidad, p), bloque("Cuenta con:", CamCuenta, p), bloque("", CamOtros, p)});
    return PCDetalles;
}

QWidget *TPaginaInmueblePublicos::CrearDescripcion()
{
    auto *libre = new QGroupBox(QStringLiteral("Descripción libre:"), this);
    auto *f = new QFormLayout(libre);
    DBETitulo = new TDBZupelEdit(libre);
    auto *lTitulo = new QLabel(QStringLiteral("Título:"), libre);
    f->addRow(lTitulo, DBETitulo);
    // Caption and box are separate widgets and must be hidden together. The box exists even when
    // hidden because Enlazar binds DBETitulo without a check.
    lTitulo->setVisible(ParametrosEmpresa.verTituloInmueble);
    DBETitulo->setVisible(ParametrosEmpresa.verTituloInmueble);
    DBMDescripcion = new TDBZupelMemo(libre);
    f->addRow(DBMDescripcion);
    return libre;
}

// -------------------------------------------------------------- opening ----

void TPaginaInmueblePublicos::SinElegir(const std::function<void()> &cambio)
{
    // While the flag is set, PaisElegido, ProvinciaElegida and LocalidadElegida ignore change
    // signals. It is cleared at the end and not put back to its earlier value, so calls must not
    // be nested: an inner one would end the protection of the outer one.
    m_reabriendo = true;
    cambio();
    m_reabriendo = false;
}

void TPaginaInmueblePublicos::AbrirListas()
{
    SinElegir([this] {
        // Each list is opened for the parent stored in the row, so the saved province, locality
        // and barrio can be found among the items. A missing parent is passed as -1. Barrios also
        // depend on the user's company.
        const TDatosInmueble d = m_dm->Datos();
        DM->AbrirPaises();
        DM->AbrirProvincias(d.idPais.value_or(-1));
        DM->AbrirLocalidades(d.idProvincia.value_or(-1));
        DM->AbrirBarrios(d.idLocalidad.value_or(-1), UsuarioActual.idEmpresa);
        DBLCPais->SetLista(DM->qPaises(), 0, 1);
        DBLCProvincia->SetLista(DM->qProvincias(), 0, 1);
        DBLCLocalidad->SetLista(DM->qLocalidades(), 0, 1);
        DBLCBarrio->SetLista(DM->qBarrios(), 0, 1);
    });
}

void TPaginaInmueblePublicos::Enlazar()
{
    // Binding can change what the lists show. Without the guard, the country's signal would run
    // PaisElegido and wipe the province, locality and barrio stored in the property just opened.
    SinElegir([this] {
        TRegistro *r = m_dm->qInmueble;
        DBLCPais->SetCampo(r, QStringLiteral("idPais"));
        DBLCProvincia->SetCampo(r, QStringLiteral("idProvincia"));
        DBLCLocalidad->SetCampo(r, QStringLiteral("idLocalidad"));
        DBLCBarrio->SetCampo(r, QStringLiteral("idBarrio"));
        DBETitulo->SetCampo(r, QStringLiteral("titulo"));
        DBMDescripcion->SetCampo(r, QStringLiteral("descripcion"));
        // The base class binding runs under the same guard, so nothing it does to the lists can
        // count as a choice by the user.
        TPaginaInmueble::Enlazar();
    });
}

void TPaginaInmueblePublicos::Mostrar(QChar modo, bool limitada)
{
    TPaginaInmueble::Mostrar(modo, limitada);
    MostrarDetalles();
    if (Detalle())
        for (QToolButton *b : {BNuevoPais, BNuevaProvincia, BNuevaLocalidad, BNuevoBarrio}) b->hide();
}

void TPaginaInmueblePublicos::MostrarDetalles()
{
    // The order must follow the values returned by PaginaDeGrupo, because its result is used as
    // the index: 0 shows TSDetalles, 2 shows TSDeptos. A new page needs its entry here at the
    // matching position, as the index isn't checked.
    QWidget *paginas[] = {TSDetalles, TSCQL, TSDeptos, TSTerreno, TSCampo};
    PCDetalles->setCurrentWidget(paginas[int(MDInmuebles::PaginaDeGrupo(m_dm->GrupoDelTipo()))]);
}

// ------------------------------------------------------------- location ----

void TPaginaInmueblePublicos::PaisElegido()
{
    // Tells a choice by the user from a change caused by the page's own reopening of the lists.
    if (m_reabriendo) return;
    SinElegir([this] {
        // Expects the row to hold the new country already. SetDatos below writes the whole
        // structure back, so it has to start from the row's current data or other edits would be
        // lost.
        TDatosInmueble d = m_dm->Datos();
        DM->AbrirProvincias(d.idPais.value_or(-1));
        // No province is chosen yet, so the two lowest lists are opened with -1 instead of keeping
        // the places of the former country.
        DM->AbrirLocalidades(-1);
        DM->AbrirBarrios(-1, UsuarioActual.idEmpresa);
        // The old ids belong to the previous country. Left in the row, they could be saved as a
        // province or locality that doesn't match it.
        d.idProvincia = d.idLocalidad = d.idBarrio = std::nullopt;
        m_dm->SetDatos(d);
    });
}

void TPaginaInmueblePublicos::ProvinciaElegida()
{
    if (m_reabriendo) return;
    // The same steps one level down: the country stays, and the locality and barrio are cleared
    // because they hung from the former province.
    SinElegir([this] {
        TDatosInmueble d = m_dm->Datos();
        DM->AbrirLocalidades(d.idProvincia.value_or(-1));
        DM->AbrirBarrios(-1, UsuarioActual.idEmpresa);
        d.idLocalidad = d.idBarrio = std::nullopt;
        m_dm->SetDatos(d);
    });
}

void TPaginaInmueblePublicos::LocalidadElegida()
{
    if (m_reabriendo) return;
    SinElegir([this] {
        TDatosInmueble d = m_dm->Datos();
        DM->AbrirBarrios(d.idLocalidad.value_or(-1), UsuarioActual.idEmpresa);
        // Only the barrio depends on the locality, so the levels above are kept.
        d.idBarrio = std::nullopt;
        m_dm->SetDatos(d);
    });
}

void TPaginaInmueblePublicos::ANuevoPaisExecute()
{
    bool ok = false;
    DM->AgregarPais(m_dm->Datos().idPais.value_or(-1), ok);
}

// Adds a place under the one chosen above it (after the question, when
// there is one) and chooses it.
void TPaginaInmueblePublicos::AgregarLugar(const QString &pregunta, void (*agregar)(TDM &, int, bool &, int &),
                                           std::optional<int> TDatosInmueble::*arriba, std::optional<int> TDatosInmueble::*campo)
{
    // An empty question means no confirmation is asked; otherwise a refusal ends here before
    // anything is added.
    if (!pregunta.isEmpty() && !TFFormBase::Confirmar(pregunta)) return;
    bool ok = false;
    int id = -1;
    // The two member pointers name the parent and the level to fill: for a new locality, arriba is
    // idProvincia and campo is idLocalidad. With no parent chosen, the adding function gets -1.
    agregar(*DM, (m_dm->Datos().*arriba).value_or(-1), ok, id);
    // The id is written only when the adding function reports success, so a cancelled or failed
    // addition leaves the present choice in place.
    if (ok) m_dm->Asignar(campo, id);
}

void TPaginaInmueblePublicos::ANuevaProvinciaExecute()
{
    // The empty first argument skips the question about duplicates that localities and barrios
    // ask.
    AgregarLugar({}, AgregarProvincia, &TDatosInmueble::idPais, &TDatosInmueble::idProvincia);
}

void TPaginaInmueblePublicos::ANuevaLocalidadExecute()
{
    AgregarLugar(QStringLiteral("Se aseguró que la localidad no esté ya cargada ?"), AgregarLocalidad, &TDatosInmueble::idProvincia,
                 &TDatosInmueble::idLocalidad);
}

void TPaginaInmueblePublicos::ANuevoBarrioExecute()
{
    // The new barrio is added under the locality in the row, so the locality has to be chosen
    // first for it to have a parent.
    AgregarLugar(QStringLiteral("Se aseguró que el barrio no esté ya cargado ?"), AgregarBarrio, &TDatosInmueble::idLocalidad,
                 &TDatosInmueble::idBarrio);
}
