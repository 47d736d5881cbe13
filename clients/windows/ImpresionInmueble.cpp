/*
 * Builds the printed documents of a property: the sheet and the appraisal, in two layouts each,
 * and the property list. A load method reads the data into members and then lays out bands of
 * texts and pictures placed in millimetres. Most texts are fixed at that moment, while the fields
 * of repeating bands are callbacks that read the members during printing, so the report has to
 * stay alive and its data unchanged until the output is done. DocumentoInmueble::Crear chooses the
 * class and loads it; the list is filled by Inicializar and opened by Abrir.
 */
#include "clients/windows/ImpresionInmueble.h"
#include "clients/rules/Inmueble.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/FuncionesBD.h"
#include "session/Globales.h"
#include "widgets/Impresion.h"
#include "widgets/VistaPrevia.h"
#include <QDir>

using namespace FichaInmueble;

namespace {
const QFont Normal = FuenteReporte(9);
const QFont Negrita = FuenteReporte(9, true);
const QFont Titulo = FuenteReporte(12, true);

// The rows are keyed in lower case, so a field may be written here with capitals, as in
// "TipoInmueble". Code that calls value() on a row directly has to spell the key in lower case
// itself.
QString V(const QVariantMap &fila, const char *campo) { return ComoTexto(fila.value(QString::fromLatin1(campo).toLower())); }

QString Importe(const QVariant &v) { return FormatearImporte(Currency::FromVariant(v), 2); }

using TPares = QList<QPair<QString, QString>>;

// The captions' column of a block: as wide as its widest caption prints.
double AnchoRotulos(const TPares &pares, double minimo = 0)
{
    // The 2 mm are the gap between caption and value. With a minimum of 24, a widest caption of 19
    // mm gives 21 and the column stays at 24; one of 25 mm widens it to 27. No gap is added to the
    // minimum itself.
    double r = minimo;
    for (const auto &p : pares) r = std::max(r, MedidaTexto(Negrita, p.first).width() + 2);
    return r;
}

// A caption and its value: the value wraps in its own column and the band
// pushes down what lies under it, so a long address or province prints
// whole and the next line follows it.
void Par(TBanda &b, double x, double y, double anchoEtiqueta, double anchoValor, const QString &etiqueta, const QString &valor)
{
    // The flag belongs to the band, not to this pair, so it governs the other elements placed in
    // the same band too.
    b.empujarDebajo = true;
    b.Texto(QString(), QRectF(x, y, anchoEtiqueta, 5), etiqueta, Negrita);
    b.Texto(QString(), QRectF(x + anchoEtiqueta, y, anchoValor, 5), valor, Normal).ajustarAlto = true;
}

// A block of captions and values one under the other, `paso` mm apart,
// in `ancho` mm from `x`; returns where the block ends.
double Pares(TBanda &b, double x, double y, double ancho, const TPares &pares, double paso = 6, double minimoRotulo = 0)
{
    // One caption width serves the whole block, so the values line up. In a block of 110 mm with
    // captions of 24, the values get 86.
    const double rotulo = AnchoRotulos(pares, minimoRotulo);
    for (const auto &[etiqueta, valor] : pares) {
        Par(b, x, y, rotulo, ancho - rotulo, etiqueta, valor);
        y += paso;
    }
    // The end is the nominal one, counting one step per pair: eight pairs from y = 8 at 6 mm
    // return 56, even if a value later wraps onto more lines.
    return y;
}

// A picture; the layout's "no picture" text when the property has none (a
// picture that could not be read leaves the place empty).
void Foto(TBanda &b, const QString &nombre, const QRectF &rect, const QString &ruta, const QString &codigo, const QString &sinImagen)
{
    const QImage imagen = CargarImagen(ruta, codigo);
    if (!imagen.isNull()) {
        b.Imagen(nombre, rect, imagen);
        return;
    }
    // A path made of blanks counts as no picture and gets the framed text.
    if (!ruta.trimmed().isEmpty()) return;
    TElemento &e = b.Texto(nombre, rect, sinImagen, Normal, Qt::AlignCenter);
    e.bordes = TodosLosBordes;
}

// The feature pairs in two columns; returns the height used (before any value wraps).
double Caracteristicas(TBanda &b, double y, double ancho, const TCaracteristicas &c)
{
    const auto pares = c.Pares();
    // Rounded up, so an odd pair goes to the left: seven pairs make four rows, four on the left
    // and three on the right.
    const int filas = int((pares.size() + 1) / 2);
    const double columna = ancho / 2;
    // The left column gives up 2 mm as a gutter. With 190 mm to share, a column is 95 wide and the
    // left block 93: at least 38 for the captions, which leaves up to 55 for the values.
    Pares(b, 0, y, columna - 2, pares.mid(0, filas), 5, 38);
    Pares(b, columna, y, columna, pares.mid(filas), 5, 38);
    // Just the rows are counted, 5 mm each; the callers add their own top and bottom margins when
    // they set the band's height.
    return filas * 5;
}

TBanda &Bloque(TReporte &r, TTipoBanda tipo, double alto, const QString &nombre)
{
    TBanda &b = r.AgregarBanda(tipo, alto, nombre);
    return b;
}

void TextoLargo(TBanda &b, const QString &nombre, const QRectF &rect, const QString &texto)
{
    // Callers pass the height of a single line, 5 mm; ajustarAlto lets the text take the height it
    // needs.
    TElemento &e = b.Texto(nombre, rect, texto, Normal, Qt::AlignLeft | Qt::AlignTop);
    e.ajustarAlto = true;
}

QString LineaEmpresa()
{
    const TEmpresa *e = EmpresaActual();
    // Without a current company the foot line is blank. With one, the separators are printed even
    // around an empty field.
    if (!e) return {};
    return e->Nombre + QStringLiteral(" | ") + e->telefonos + QStringLiteral(" | ") + e->email;
}

QString DireccionEmpresa()
{
    const TEmpresa *e = EmpresaActual();
    // As in LineaEmpresa, no current company means an empty text, so the footers can call this
    // without checking.
    if (!e) return {};
    return e->direccion + QStringLiteral(" - ") + GetNombreLocalidad(e->idLocalidad) + QStringLiteral(" ( ")
           + GetNombreProvincia(e->idProvincia) + QStringLiteral(" )");
}

// The letterhead of the second layouts: the agency's logo picture and name lines.
void Membrete(TBanda &b, double ancho)
{
    // The logo is a file path from the company's settings, possibly with backslashes. If the path
    // is blank or the file cannot be loaded, the place stays empty and the names keep their
    // position at 44 mm.
    const QString ruta = ParametrosEmpresa.membreteRutaLogo.trimmed();
    const QImage logo = ruta.isEmpty() ? QImage() : QImage(QDir::fromNativeSeparators(ruta));
    if (!logo.isNull()) b.Imagen(QStringLiteral("ImgMembrete"), QRectF(0, 0, 40, 20), logo);
    // The names end at ancho - 66 and the contact column starts at ancho - 64, which leaves 2 mm
    // between them: on 190 mm, the names run from 44 to 124 and the contact data from 126 to 190.
    b.Texto(QStringLiteral("LMembreteNombre"), QRectF(44, 1, ancho - 110, 8), ParametrosEmpresa.membreteNombre, FuenteReporte(14, true));
    b.Texto(QStringLiteral("LMembreteSubtitulo"), QRectF(44, 10, ancho - 110, 6), ParametrosEmpresa.membreteSubtitulo, Normal);
    const TEmpresa *e = EmpresaActual();
    b.Texto(QStringLiteral("LTelFijo"), QRectF(ancho - 64, 7, 64, 5), QStringLiteral("Tel. fijo: ") + (e ? e->telefonos : QString()), Normal,
            Qt::AlignRight | Qt::AlignVCenter);
    b.Texto(QStringLiteral("LContacto"), QRectF(ancho - 64, 12, 64, 5), QStringLiteral("Contacto directo"), Negrita,
            Qt::AlignRight | Qt::AlignVCenter);
    b.Texto(QStringLiteral("LEmailContacto"), QRectF(ancho - 64, 17, 64, 5), e ? e->email : QString(), Normal,
            Qt::AlignRight | Qt::AlignVCenter);
}

void PieWeb(TReporte &r)
{
    // Two lines of 5 mm, at 1 and at 6, fill the band down to 11 of its 12 mm.
    TBanda &p = r.AgregarBanda(TTipoBanda::PiePagina, 12, QStringLiteral("BandaPie"));
    p.Texto(QStringLiteral("LWeb"), QRectF(0, 1, r.AnchoUtil(), 5), EmpresaActual() ? EmpresaActual()->web : QString(), Negrita, Qt::AlignCenter);
    p.Texto(QStringLiteral("LDireccionEmpresa"), QRectF(0, 6, r.AnchoUtil(), 5), DireccionEmpresa(), Normal, Qt::AlignCenter);
}

void OcultarEncabezadoBase(TReporte &r)
{
    // The second layouts draw their own heading, so the elements inherited from the base report
    // are switched off by name.
    for (const char *n : {"QRLabel1", "qrlEmpresa", "qrlFechaEmision"}) r.SetVisible(QString::fromLatin1(n), false);
}

QList<int> IdsOperaciones(const TDatosFicha &d)
{
    QList<int> ids;
    for (const QVariantMap &o : d.operaciones) ids << o.value(QStringLiteral("idoperacion")).toInt();
    return ids;
}

const QVariantMap *Operacion(const TDatosFicha &d, int id)
{
    // The result points into d.operaciones and is valid while that list lives unchanged. The first
    // match wins when an operation is repeated, and null means the property does not have it.
    for (const QVariantMap &o : d.operaciones)
        if (o.value(QStringLiteral("idoperacion")).toInt() == id) return &o;
    return nullptr;
}

QString Codigo(const TDatosFicha &d) { return V(d.inmueble, "codigo"); }

// Who asked for the appraisal.
TPares Solicitante(const QVariantMap &f)
{
    // Both appraisal layouts print this same block, so a caption changed here changes in the two.
    return {{QStringLiteral("Nombre:"), V(f, "Solicitante")},
            {QStringLiteral("Teléfonos:"), V(f, "telefonos")},
            {QStringLiteral("Email:"), V(f, "email")}};
}

// The appraisal's figures.
TPares Valores(const QVariantMap &f)
{
    // Shared by both appraisal layouts. The first one appends the appraiser as a fifth line, while
    // the second places its own below the four.
    return {{QStringLiteral("Valor de tasación:"), Importe(f.value(QStringLiteral("valortasacion")))},
            {QStringLiteral("Valor de rápida realización:"), Importe(f.value(QStringLiteral("valorrapidotasacion")))},
            {QStringLiteral("Moneda:"), V(f, "MonedaTasacion")},
            {QStringLiteral("Fecha:"), FechaCortaImp(ComoFecha(f.value(QStringLiteral("fechatasacion"))))}};
}
}

// ------------------------------------------------------------ sheet, 1 ----

TFImpresionInmueble::TFImpresionInmueble() { cantidadFilas = 1; }

void TFImpresionInmueble::CargarFicha(int idInmueble, const QStringList &etiquetas, const QStringList &valores)
{
    // The data has to be read before anything is laid out, because texts, heights and visibility
    // are all decided from it. A report object is meant to be loaded a single time: another call
    // would add the bands again.
    m_datos = LeerFicha(idInmueble);
    // Captions and values arrive as two parallel lists and are joined when the pairs are laid out.
    m_caracteristicas = {etiquetas, valores};
    const QVariantMap &f = m_datos.inmueble;
    const double w = AnchoUtil();
    SetTitulo(Encabezado(f));
    nombreArchivo = NombreArchivo(QStringLiteral("FichaInmueble"), Codigo(m_datos));
    QStringList operaciones;
    for (const QVariantMap &o : m_datos.operaciones) operaciones << ComoTexto(o.value(QStringLiteral("operacion")));

    TBanda &t = BandaTitulo();
    t.alto = 34;
    // The heading takes the width left of the logo; a long address wraps.
    TElemento &encabezado = E(QStringLiteral("QRLabel1"));
    // The nominal rows follow one another: heading from 9 to 19, availability from 19 to 25,
    // telephone from 26 to 32. The logo ends at 32 as well, inside a band of 34, and the 40 mm
    // kept free at the right are its 36 plus a gap of 4.
    encabezado.rect = QRectF(0, 9, w - 40, 10);
    encabezado.fuente = FuenteReporte(10, true);
    encabezado.ajustarAlto = true;
    // A null state is passed on as 0, together with the names of the operations collected above.
    t.Texto(QStringLiteral("LDisponibilidad"), QRectF(0, 19, w - 40, 6),
            TextoDisponibilidad(NVL(f.value(QStringLiteral("idestado")), 0).toInt(), operaciones), Negrita);
    t.Texto(QStringLiteral("LTel"), QRectF(0, 26, w - 40, 6), QStringLiteral("Tel: ") + (EmpresaActual() ? EmpresaActual()->telefonos : QString()),
            Normal);
    const QImage logo = LogoEmpresa();
    if (!logo.isNull()) t.Imagen(QStringLiteral("ImgLogo"), QRectF(w - 36, 8, 36, 24), logo);

    TBanda &u = Bloque(*this, TTipoBanda::Detalle, 62, QStringLiteral("BandaUbicacion"));
    u.Texto(QStringLiteral("LUbicacion"), QRectF(0, 1, 100, 6), QStringLiteral("Ubicación:"), Titulo);
    const TPares ubicacion = {
        {QStringLiteral("Dirección:"), V(f, "direccion")}, {QStringLiteral("Número:"), V(f, "numero")},
        {QStringLiteral("Piso:"), V(f, "piso")},           {QStringLiteral("Depto:"), V(f, "dpto")},
        {QStringLiteral("Calle:"), V(f, "calle")},         {QStringLiteral("Barrio:"), V(f, "barrio")},
        {QStringLiteral("Localidad:"), V(f, "Localidad")}, {QStringLiteral("Provincia:"), V(f, "Provincia")}};
    // Eight lines at 6 mm take the block from 8 to 56, within the 62 mm of the band. The 110 mm
    // leave a gap of 5 before the photo at 115.
    Pares(u, 0, 8, 110, ubicacion, 6, 24);
    u.Texto(QStringLiteral("LFotoReferencia"), QRectF(115, 1, 75, 6), QStringLiteral("Foto de referencia:"), Negrita);
    Foto(u, QStringLiteral("ImgFoto"), QRectF(115, 8, 75, 52), m_datos.rutaFoto, Codigo(m_datos), QStringLiteral("X"));

    TBanda &c = Bloque(*this, TTipoBanda::Detalle, 10, QStringLiteral("BandaCaracteristicas"));
    // The height follows from the number of pairs. Fourteen pairs make seven rows, 35 mm, and a
    // band of 39: 2 mm above and 2 below. With no pairs it is 4 mm.
    c.alto = Caracteristicas(c, 2, w, m_caracteristicas) + 4;

    const QString descripcion = V(f, "descripcion");
    TBanda &d = Bloque(*this, TTipoBanda::Detalle, 14, QStringLiteral("BandaDescripcion"));
    // A blank description hides the whole band, so its heading does not print alone.
    d.visible = !descripcion.trimmed().isEmpty();
    d.Texto(QStringLiteral("LDescripcionAmpliada"), QRectF(0, 1, w, 6), QStringLiteral("Descripción ampliada:"), Titulo);
    TextoLargo(d, QStringLiteral("LDescripcion"), QRectF(0, 8, w, 5), descripcion);

    const int atributos = int(m_datos.atributos.size());
    TBanda &ac = Bloque(*this, TTipoBanda::SubDetalle, 9, QStringLiteral("BandaAtributosCab"));
    // The heading is a band with one row or none, so it disappears with an empty list. The
    // lambda's argument is not used: the count was taken when the sheet was loaded.
    ac.filas = [atributos](int) { return atributos > 0 ? 1 : 0; };
    ac.Texto(QStringLiteral("LOtrasCaracteristicas"), QRectF(0, 2, w, 6), QStringLiteral("Otras características del inmueble"), Titulo);
    TBanda &a = Bloque(*this, TTipoBanda::SubDetalle, 5, QStringLiteral("BandaAtributos"));
    a.filas = [atributos](int) { return atributos; };
    const auto atributo = [this](const char *campo) {
        // Evaluated while printing, against m_datos. The captured field name is a pointer, which
        // is valid then because the callers pass string literals. A row outside the list gives an
        // empty map and so a blank text.
        return [this, campo](const TFila &fila) { return V(m_datos.atributos.value(fila.fila), campo); };
    };
    a.Campo(QStringLiteral("descAtributo"), QRectF(0, 0, 70, 5), atributo("descAtributo"), Negrita).ajustarAlto = true;
    a.Campo(QStringLiteral("Valor"), QRectF(72, 0, 50, 5), atributo("valor"), Normal).ajustarAlto = true;
    a.Campo(QStringLiteral("descValor"), QRectF(124, 0, w - 124, 5), atributo("descValor"), Normal).ajustarAlto = true;

    const int operacionesCant = int(m_datos.operaciones.size());
    TBanda &oc = Bloque(*this, TTipoBanda::SubDetalle, 9, QStringLiteral("BandaOperacionesCab"));
    // Same arrangement as the attributes: one heading row if there are operations, then one row
    // for each of them.
    oc.filas = [operacionesCant](int) { return operacionesCant > 0 ? 1 : 0; };
    oc.Texto(QStringLiteral("LOperaciones"), QRectF(0, 2, w, 6), QStringLiteral("Operaciones del inmueble"), Titulo);
    TBanda &o = Bloque(*this, TTipoBanda::SubDetalle, 5, QStringLiteral("BandaOperaciones"));
    o.filas = [operacionesCant](int) { return operacionesCant; };
    o.Campo(QStringLiteral("operacion"), QRectF(0, 0, 60, 5), [this](const TFila &r) { return V(m_datos.operaciones.value(r.fila), "operacion"); },
            Negrita)
        .ajustarAlto = true;
    // The price does not wrap, unlike the operation and the currency at its sides; its column is
    // right-aligned so that the decimals line up.
    o.Campo(QStringLiteral("precio"), QRectF(62, 0, 40, 5),
            [this](const TFila &r) { return Importe(m_datos.operaciones.value(r.fila).value(QStringLiteral("precio"))); }, Normal,
            Qt::AlignRight | Qt::AlignVCenter);
    o.Campo(QStringLiteral("Moneda"), QRectF(106, 0, 60, 5), [this](const TFila &r) { return V(m_datos.operaciones.value(r.fila), "Moneda"); },
            Normal)
        .ajustarAlto = true;

    TBanda &p = AgregarBanda(TTipoBanda::PiePagina, 12, QStringLiteral("BandaPie"));
    p.Texto(QStringLiteral("LPieEmpresa"), QRectF(0, 1, w, 5), LineaEmpresa(), Normal, Qt::AlignCenter);
    p.Texto(QStringLiteral("LDesarrollado"), QRectF(0, 6, w, 5), QStringLiteral("Desarrollado por Varentis, Software para inmobiliarias"),
            FuenteReporte(8), Qt::AlignCenter);
}

// ------------------------------------------------------------ sheet, 2 ----

TFImpresionInmuebleF2::TFImpresionInmuebleF2() = default;

void TFImpresionInmuebleF2::CargarFicha(int idInmueble, const QStringList &etiquetas, const QStringList &valores)
{
    // This class derives from the first sheet, whose constructor sets cantidadFilas to 1, and it
    // fills the same members. The bands are laid out from scratch here, without calling the first
    // sheet's version.
    m_datos = LeerFicha(idInmueble);
    m_caracteristicas = {etiquetas, valores};
    const QVariantMap &f = m_datos.inmueble;
    const double w = AnchoUtil();
    const QString codigo = Codigo(m_datos);
    titulo = Encabezado(f);
    nombreArchivo = NombreArchivo(QStringLiteral("FichaInmueble"), codigo);
    OcultarEncabezadoBase(*this);

    TBanda &t = BandaTitulo();
    t.alto = 30;
    Membrete(t, w);
    // The date takes the strip from 1 to 6 mm at the right. The letterhead's contact lines begin
    // at 7 and end at 22, which leaves room for the rule at 28.
    t.Dato(QStringLiteral("LFechaEmision"), QRectF(w - 80, 1, 80, 5), TDatoSistema::FechaHora, QStringLiteral("Fecha de Emisión: "), Normal,
           Qt::AlignRight | Qt::AlignVCenter);
    t.Linea(QPointF(0, 28), QPointF(w, 28), 0.4);

    // A null state is read as 0 before the comparison.
    const bool disponible = NVL(f.value(QStringLiteral("idestado")), 0).toInt() == int(TIdEstadoInmueble::Disponible);
    TBanda &cab = Bloque(*this, TTipoBanda::Detalle, 62, QStringLiteral("BandaPrincipal"));
    Foto(cab, QStringLiteral("ImgFoto"), QRectF(0, 0, 85, 60), m_datos.rutaFoto, codigo, QStringLiteral("sin datos "));
    cab.Texto(QStringLiteral("LTitulo"), QRectF(90, 0, w - 90, 8), V(f, "titulo"), Titulo).ajustarAlto = true;
    const TPares datos = {
        {QStringLiteral("Ubicación:"), V(f, "Ubicacion")},
        {QStringLiteral("Barrio:"), V(f, "barrio")},
        {QStringLiteral("Tipo Propiedad:"), V(f, "TipoInmueble")},
        {QStringLiteral("Tipo Operación:"), TextoOperacion(disponible, IdsOperaciones(m_datos), V(f, "Estado"))}};
    // Four lines at 7 mm go from 12 to 40. The title above them has 8 mm, from 0 to 8, before it
    // begins to wrap; the pairs set the band to push, so a longer title moves them down.
    Pares(cab, 90, 12, w - 90, datos, 7, 30);

    TBanda &loc = Bloque(*this, TTipoBanda::Detalle, 66, QStringLiteral("BandaLocalizacion"));
    loc.Texto(QStringLiteral("LLocalizacion"), QRectF(0, 1, 85, 6), QStringLiteral("LOCALIZACION"), Titulo);
    Foto(loc, QStringLiteral("ImgMapa"), QRectF(0, 8, 85, 56), m_datos.rutaMapa, codigo, QStringLiteral("sin imagen"));
    loc.Texto(QStringLiteral("LDetalleAmpliado"), QRectF(90, 1, w - 90, 6), QStringLiteral("DETALLE AMPLIADO"), Titulo);
    TextoLargo(loc, QStringLiteral("LDescripcion"), QRectF(90, 8, w - 90, 5), V(f, "descripcion"));

    TBanda &c = Bloque(*this, TTipoBanda::Detalle, 10, QStringLiteral("BandaCaracteristicas"));
    c.Texto(QStringLiteral("LDescripcionTabla"), QRectF(0, 1, w, 6), QStringLiteral("DESCRIPCION"), Titulo);
    // The heading takes the first 7 mm, so the pairs start at 8. Seven rows end at 43 and the band
    // measures 45, with the same 2 mm below as in the first sheet.
    c.alto = Caracteristicas(c, 8, w, m_caracteristicas) + 10;

    TBanda &v = Bloque(*this, TTipoBanda::Detalle, 36, QStringLiteral("BandaValor"));
    v.Texto(QStringLiteral("LValor"), QRectF(0, 1, 85, 6), QStringLiteral("VALOR"), Titulo);
    double y = 8;
    // Draws one price box at the current y and names its elements after nombre, for example
    // LVenta, LVentaImporte and LVentaMoneda.
    const auto caja = [&](int id, const QString &caption, const QString &nombre) {
        const QVariantMap *o = Operacion(m_datos, id);
        // A missing operation leaves y alone, so there is no hole: with sale and rent the boxes
        // lie at 8 to 19 and 20 to 31, and with rent alone its box takes the place at 8.
        if (!o) return;
        v.Recuadro(QRectF(0, y, 85, 11));
        v.Texto(nombre, QRectF(2, y + 3, 22, 5), caption, Negrita);
        v.Texto(nombre + QStringLiteral("Importe"), QRectF(24, y + 3, 34, 5), Importe(o->value(QStringLiteral("precio"))), Normal,
                Qt::AlignRight | Qt::AlignVCenter);
        v.Texto(nombre + QStringLiteral("Moneda"), QRectF(60, y + 3, 24, 5), V(*o, "Moneda"), Normal).ajustarAlto = true;
        y += 12;
    };
    caja(int(TIdOperacion::Venta), QStringLiteral("Venta:"), QStringLiteral("LVenta"));
    caja(int(TIdOperacion::Alquiler), QStringLiteral("Alquiler:"), QStringLiteral("LAlquiler"));
    v.Texto(QStringLiteral("LAtendido"), QRectF(95, 1, w - 95, 6), QStringLiteral("USTED FUE ATENDIDO POR:"), Titulo);
    // No caption pairs are used in this band, so the flag is set by hand; with it a long agent
    // name pushes the lines below instead of printing over them.
    v.empujarDebajo = true;
    // The agent shown is the user of the current session, not a person stored with the property.
    v.Texto(QStringLiteral("LAgente"), QRectF(95, 9, w - 95, 5), UsuarioActual.Nombre, Negrita).ajustarAlto = true;
    v.Texto(QStringLiteral("LAgenteMail"), QRectF(95, 15, w - 95, 5), UsuarioActual.Alias, Normal).ajustarAlto = true;
    v.Texto(QStringLiteral("LAgenteTel"), QRectF(95, 21, w - 95, 5), TelefonoAgente(UsuarioActual.idUsuario), Normal).ajustarAlto = true;

    PieWeb(*this);
}

// -------------------------------------------------------- appraisal, 1 ----

TFImpresionTasacion::TFImpresionTasacion()
{
    // The report has a single data row, the property. The base's column headings, detail and
    // summary bands are hidden because the load methods add their own bands in their place.
    cantidadFilas = 1;
    for (const char *n : {"QRLabelPeriodo", "qrlFechaDesde", "qrlFechaHasta", "qrlFechaEmision"}) SetVisible(QString::fromLatin1(n), false);
    BandaEncabezadoColumnas().visible = false;
    BandaDetalle().visible = false;
    BandaResumen().visible = false;
}

void TFImpresionTasacion::Comparables(bool numerados, bool conImagen)
{
    const double w = AnchoUtil();
    TBanda &cab = Bloque(*this, TTipoBanda::SubDetalle, 10, QStringLiteral("BandaComparablesCab"));
    // Always one row: this heading prints even when there are no comparables.
    cab.filas = [](int) { return 1; };
    cab.Texto(QStringLiteral("LComparables"), QRectF(0, 2, w, 7), QStringLiteral("INMUEBLES COMPARABLES"), Titulo);
    // One band per comparable: each carries its own texts and picture.
    const double ancho = conImagen ? w - 55 : w;
    for (int i = 0; i < m_datos.comparables.size(); ++i) {
        const QVariantMap &c = m_datos.comparables.at(i);
        TBanda &b = Bloque(*this, TTipoBanda::SubDetalle, 10, QStringLiteral("BandaComparable%1").arg(i + 1));
        // The contents are fixed texts of one comparable, so its band is printed once instead of
        // once per record.
        b.filas = [](int) { return 1; };
        b.bordes = BordeAbajo;
        double y = 1;
        if (numerados) {
            b.Texto(QStringLiteral("LNumeroComparable"), QRectF(0, y, ancho, 6), QStringLiteral("C O M P A R A B L E ") + QString::number(i + 1),
                    Negrita);
            y += 6;
        }
        const TPares pares = {
            {QStringLiteral("Ubicación:"), V(c, "direccion")},
            {QStringLiteral("Localidad:"), V(c, "Localidad")},
            {QStringLiteral("Valor Comparable:"), Importe(c.value(QStringLiteral("valor")))},
            {QStringLiteral("Descripción:"), V(c, "descripcion")}};
        y = Pares(b, 0, y, ancho, pares, 5);
        const QString fuenteDeInfo = QStringLiteral("Fuente de info:");
        // As wide as the bold text prints plus 2 mm, the same measure the caption columns use.
        b.Texto(QString(), QRectF(0, y, MedidaTexto(Negrita, fuenteDeInfo).width() + 2, 5), fuenteDeInfo, Negrita);
        y += 5;
        const TPares fuente = {{QStringLiteral("Nombre:"), V(c, "nombreFuente")},
                               {QStringLiteral("Teléfono:"), V(c, "telefonoFuente")},
                               {QStringLiteral("Link:"), V(c, "linkFuente")}};
        // The source is indented 6 mm and narrowed by the same amount, so its right edge stays in
        // line with the block above.
        y = Pares(b, 6, y, ancho - 6, fuente, 5);
        // The height comes from the running y. Without a number line the four pairs end at 21, the
        // source heading at 26, its three pairs at 41, and the band measures 43; the number line
        // adds 6 and makes it 49.
        b.alto = y + 2;
        if (!conImagen) continue;
        // A comparable without a picture leaves its frame empty.
        const QImage imagen = CargarImagen(V(c, "rutaImagen"), Codigo(m_datos));
        // In the band of 43 mm the picture is 40 high. The minimums of 20 here and 24 below keep a
        // usable picture if lines are taken out of the block.
        if (!imagen.isNull()) b.Imagen(QStringLiteral("ImgComparable"), QRectF(w - 50, 1, 50, std::max(b.alto - 3, 20.0)), imagen);
        b.alto = std::max(b.alto, 24.0);
    }
}

void TFImpresionTasacion::CargarTasacion(int idInmueble, const QStringList &etiquetas, const QStringList &valores)
{
    m_idInmueble = idInmueble;
    // Comparables() reads m_datos, so this has to come before the call to it further down.
    m_datos = LeerTasacion(idInmueble);
    m_caracteristicas = {etiquetas, valores};
    const QVariantMap &f = m_datos.inmueble;
    const double w = AnchoUtil();
    const QString codigo = Codigo(m_datos);
    SetTitulo(QStringLiteral("Informe tasación"));
    nombreArchivo = NombreArchivo(QStringLiteral("FichaTasacion"), codigo);

    TBanda &u = Bloque(*this, TTipoBanda::Detalle, 62, QStringLiteral("BandaUbicacion"));
    u.Texto(QStringLiteral("LUbicacionInmueble"), QRectF(0, 1, 110, 6), QStringLiteral("Ubicación del inmueble:"), Titulo);
    const TPares ubicacion = {
        {QStringLiteral("Ubicación:"), V(f, "direccion")},  {QStringLiteral("Número:"), V(f, "numero")},
        {QStringLiteral("Entre calle:"), V(f, "entreCalles")}, {QStringLiteral("Y calle:"), V(f, "calle")},
        {QStringLiteral("Barrio:"), V(f, "barrio")},        {QStringLiteral("Piso:"), V(f, "piso")},
        {QStringLiteral("Depto:"), V(f, "dpto")},           {QStringLiteral("(CP) Localidad:"), V(f, "Localidad")},
        {QStringLiteral("Provincia:"), V(f, "Provincia")}};
    // Nine lines at 6 mm from y = 8 end exactly at 62, the band's height; one more pair needs a
    // taller band.
    Pares(u, 0, 8, 110, ubicacion, 6, 28);
    Foto(u, QStringLiteral("ImgFoto"), QRectF(115, 1, 75, 58), m_datos.rutaFoto, codigo, QStringLiteral("sin imagen"));

    TBanda &s = Bloque(*this, TTipoBanda::Detalle, 62, QStringLiteral("BandaSolicitante"));
    s.Texto(QStringLiteral("LUbicacionImagen"), QRectF(0, 1, 85, 6), QStringLiteral("Ubicación:"), Titulo);
    // The location picture has its own field in the property row and is not the map picture the
    // second layout prints in its location block.
    Foto(s, QStringLiteral("ImgUbicacion"), QRectF(0, 8, 85, 52), V(f, "rutaUbicacionTasacion"), codigo, QStringLiteral("sin imagen"));
    s.Texto(QStringLiteral("LClasificacion"), QRectF(95, 1, w - 95, 6), QStringLiteral("Clasificación:"), Titulo);
    Pares(s, 95, 8, w - 95, {{QStringLiteral("Tipo:"), V(f, "TipoInmueble")}}, 6, 25);
    s.Texto(QStringLiteral("LDatosSolicitante"), QRectF(95, 18, w - 95, 6), QStringLiteral("Datos solicitante:"), Titulo);
    // Below the classification: the three lines run from 25 to 43 beside the picture, which ends
    // at 60.
    Pares(s, 95, 25, w - 95, Solicitante(f), 6, 25);

    TBanda &c = Bloque(*this, TTipoBanda::Detalle, 10, QStringLiteral("BandaCaracteristicas"));
    c.alto = Caracteristicas(c, 2, w, m_caracteristicas) + 4;
    TBanda &d = Bloque(*this, TTipoBanda::Detalle, 14, QStringLiteral("BandaDescripcion"));
    // Unlike in the sheet, this band is not hidden for an empty description, so the heading prints
    // by itself.
    d.Texto(QStringLiteral("LDescripcionAmpliada"), QRectF(0, 1, w, 6), QStringLiteral("Descripción ampliada:"), Titulo);
    TextoLargo(d, QStringLiteral("LDescripcion"), QRectF(0, 8, w, 5), V(f, "descripcion"));

    // Bands are added in reading order, so the comparables go between the description and the
    // closing figures. This layout prints them with a picture and without numbers.
    Comparables(false, true);

    TBanda &r = AgregarBanda(TTipoBanda::Resumen, 60, QStringLiteral("BandaValores"));
    // The appraiser is appended to the shared figures. The five lines run from 2 to 32, just above
    // the next heading at 34, and the 115 mm of width leave the right side to the signature.
    Pares(r, 0, 2, 115, Valores(f) << qMakePair(QStringLiteral("Tasador:"), V(f, "Tasador")), 6, 55);
    r.Linea(QPointF(w - 70, 24), QPointF(w, 24));
    r.Texto(QStringLiteral("LFirma"), QRectF(w - 70, 25, 70, 5), QStringLiteral("Firma y sello"), Normal, Qt::AlignCenter);
    r.Texto(QStringLiteral("LMetodologia"), QRectF(0, 34, w, 6), QStringLiteral("Metodología de tasación y consideraciones finales:"), Titulo);
    TextoLargo(r, QStringLiteral("LObsTasacion"), QRectF(0, 41, w, 5), V(f, "obsTasacion"));
}

// -------------------------------------------------------- appraisal, 2 ----

TFImpresionTasacionF2::TFImpresionTasacionF2() = default;

void TFImpresionTasacionF2::AngostarDescripcion()
{
    // 636 units of the designed page: about 168 mm.
    if (TElemento *e = Elemento(QStringLiteral("LDescripcion"))) e->rect.setWidth(168.3);
}

void TFImpresionTasacionF2::CargarTasacion(int idInmueble, const QStringList &etiquetas, const QStringList &valores)
{
    m_idInmueble = idInmueble;
    m_datos = LeerTasacion(idInmueble);
    m_caracteristicas = {etiquetas, valores};
    const QVariantMap &f = m_datos.inmueble;
    const double w = AnchoUtil();
    const QString codigo = Codigo(m_datos);
    titulo = QStringLiteral("INFORME DE TASACION");
    nombreArchivo = NombreArchivo(QStringLiteral("FichaTasacion"), codigo);
    OcultarEncabezadoBase(*this);
    // The letterhead goes into a page heading band here, not into the title band as in the second
    // sheet, so the title band shrinks to 1 mm.
    BandaTitulo().alto = 1;

    TBanda &m = AgregarBanda(TTipoBanda::EncabezadoPagina, 26, QStringLiteral("BandaMembrete"));
    Membrete(m, w);
    m.Linea(QPointF(0, 24), QPointF(w, 24), 0.4);

    TBanda &cab = Bloque(*this, TTipoBanda::Detalle, 72, QStringLiteral("BandaPrincipal"));
    cab.Texto(QStringLiteral("LInforme"), QRectF(0, 1, w, 8), QStringLiteral("INFORME DE TASACION"), FuenteReporte(14, true), Qt::AlignCenter);
    Foto(cab, QStringLiteral("ImgFoto"), QRectF(0, 11, 85, 58), m_datos.rutaFoto, codigo, QStringLiteral("sin datos "));
    cab.Texto(QStringLiteral("LTitulo"), QRectF(90, 11, w - 90, 8), V(f, "titulo"), Titulo).ajustarAlto = true;
    const TPares datos = {{QStringLiteral("Dirección"), V(f, "direccion")},
                          {QStringLiteral("Barrio:"), V(f, "barrio")},
                          {QStringLiteral("Localidad:"), V(f, "Localidad")},
                          {QStringLiteral("Tipo de Propiedad:"), V(f, "TipoInmueble")}};
    // Four lines at 7 mm from 22 end at 50, beside a photo that ends at 69 in a band of 72.
    Pares(cab, 90, 22, w - 90, datos, 7, 34);

    TBanda &loc = Bloque(*this, TTipoBanda::Detalle, 62, QStringLiteral("BandaLocalizacion"));
    loc.Texto(QStringLiteral("LLocalizacion"), QRectF(0, 1, 85, 6), QStringLiteral("LOCALIZACION"), Titulo);
    Foto(loc, QStringLiteral("ImgMapa"), QRectF(0, 8, 85, 52), m_datos.rutaMapa, codigo, QStringLiteral("sin imagen"));
    loc.Texto(QStringLiteral("LClasificacion"), QRectF(95, 1, w - 95, 6), QStringLiteral("CLASIFICACION"), Titulo);
    Pares(loc, 95, 8, w - 95, {{QStringLiteral("Tipo de Inmueble:"), V(f, "TipoInmueble")}}, 6, 34);
    loc.Texto(QStringLiteral("LDatosSolicitante"), QRectF(95, 18, w - 95, 6), QStringLiteral("DATOS SOLICITANTE"), Titulo);
    Pares(loc, 95, 25, w - 95, Solicitante(f), 6, 25);

    TBanda &c = Bloque(*this, TTipoBanda::Detalle, 10, QStringLiteral("BandaCaracteristicas"));
    c.Texto(QStringLiteral("LDescripcionTabla"), QRectF(0, 1, w, 6), QStringLiteral("DESCRIPCION"), Titulo);
    // Same sum as in the second sheet: 8 mm above for the heading, the rows, and 2 mm below.
    c.alto = Caracteristicas(c, 8, w, m_caracteristicas) + 10;
    TBanda &d = Bloque(*this, TTipoBanda::Detalle, 14, QStringLiteral("BandaDescripcion"));
    d.Texto(QStringLiteral("LDetalleAmpliado"), QRectF(0, 1, w, 6), QStringLiteral("DETALLE AMPLIADO"), Titulo);
    TextoLargo(d, QStringLiteral("LDescripcion"), QRectF(0, 8, w, 5), V(f, "descripcion"));

    // Here the comparables are numbered and have no picture, so their texts use the full width.
    Comparables(true, false);

    TBanda &r = AgregarBanda(TTipoBanda::Resumen, 100, QStringLiteral("BandaValores"));
    r.Texto(QStringLiteral("LValores"), QRectF(0, 1, 95, 6), QStringLiteral("VALORES"), Titulo);
    // These four lines end at 32, where the appraiser's line begins. It is a separate block
    // because its caption column is much narrower, 20 mm instead of 55.
    Pares(r, 0, 8, 95, Valores(f), 6, 55);
    // The appraiser comes from the letterhead settings; the first layout takes the name from the
    // property row.
    Pares(r, 0, 32, 95, {{QStringLiteral("Tasadora:"), ParametrosEmpresa.membreteTasador}}, 6, 20);
    r.Linea(QPointF(0, 44), QPointF(70, 44));
    r.Texto(QStringLiteral("LFirma"), QRectF(0, 45, 70, 5), QStringLiteral("Firma"), Normal, Qt::AlignCenter);
    r.Texto(QStringLiteral("LUbicacionesComparables"), QRectF(100, 1, w - 100, 6), QStringLiteral("UBICACIONES DE COMPRABLES"), Titulo);
    // The picture ends at 58, which keeps it clear of the heading at 62 that spans the whole
    // width.
    Foto(r, QStringLiteral("ImgUbicacion"), QRectF(100, 8, w - 100, 50), V(f, "rutaUbicacionTasacion"), codigo,
         QStringLiteral("Sin imágen"));
    r.Texto(QStringLiteral("LMetodologia"), QRectF(0, 62, w, 6), QStringLiteral("METODOLOGIA DE TASACION Y CONSIDERACIONES FINALES"), Titulo);
    TextoLargo(r, QStringLiteral("LObsTasacion"), QRectF(0, 69, w, 5), V(f, "obsTasacion"));

    // The annex: the first six published pictures, each in its own frame.
    TBanda &anexo = AgregarBanda(TTipoBanda::Resumen, 150, QStringLiteral("BandaAnexo"));
    // With no published pictures the annex is left out as a whole.
    anexo.visible = !m_datos.imagenesPublicadas.isEmpty();
    // Two columns with a gap of 5: on 190 mm a frame is 92.5 wide.
    const double ancho = (w - 5) / 2, alto = 48;
    for (int i = 0; i < m_datos.imagenesPublicadas.size(); ++i) {
        // Frames fill row by row. On 190 mm the fourth picture, i = 3, lies in column 1 and row 1,
        // at x = 97.5 and y = 50. Six of them end at 148 in the band of 150; the loop sets no
        // limit of its own, so the list must not be longer.
        const QRectF marco((i % 2) * (ancho + 5), (i / 2) * (alto + 2), ancho, alto);
        // Drawn before the picture is read, so one that cannot be loaded still shows its empty
        // frame.
        anexo.Recuadro(marco);
        const QImage imagen = CargarImagen(m_datos.imagenesPublicadas.at(i), codigo);
        // Inset by 1 mm on all sides so the picture does not cover the frame.
        if (!imagen.isNull()) anexo.Imagen(QStringLiteral("ImgAnexo%1").arg(i + 1), marco.adjusted(1, 1, -1, -1), imagen);
    }

    PieWeb(*this);
}

// ------------------------------------------------------------------ list ----

TFListaInmueblesInmToPDF::TFListaInmueblesInmToPDF()
{
    // The whole layout is set up here, before any data exists; the field callbacks look into
    // m_filas when printing, after Inicializar has filled it.
    for (const char *n : {"QRLabelPeriodo", "qrlFechaDesde", "qrlFechaHasta"}) SetVisible(QString::fromLatin1(n), false);
    SetTitulo(QStringLiteral("Listado de Inmuebles"));
    nombreArchivo = ListaInmueblesPDF::NombrePropuesto;
    BandaResumen().visible = false;
    const double w = AnchoUtil();
    struct TCol {
        const char *titulo;
        const char *campo;
        double x, ancho;
    };
    // Positions and widths in millimetres, adding up to a line of 190. A column starts 1 mm after
    // the end of the one before, so widening one means moving those that follow.
    static const TCol columnas[] = {{"Código", "codigo", 0, 14},          {"Estado", "Estado", 15, 20},
                                    {"Dirección", "dir", 36, 38},          {"Tipo de Inmueble", "TipoInmueble", 75, 24},
                                    {"Localidad", "Localidad", 100, 25},   {"Precio Original", "precio", 126, 27},
                                    {"Moneda", "Moneda", 154, 16},         {"Operación", "operacion", 171, 19}};
    TBanda &cab = BandaEncabezadoColumnas();
    TBanda &det = BandaDetalle();
    // One line of values, from 0.5 to 5.5, and one of description, from 6 to 11.
    det.alto = 12;
    // A long value wraps in its column, and the description follows the
    // longest; the price keeps one line, in a column made for it.
    det.empujarDebajo = true;
    for (const TCol &c : columnas) {
        // Half a millimetre each side: neighbouring columns keep apart.
        const double x = c.x + 0.5, ancho = c.ancho - 1;
        cab.Texto(QString(), QRectF(x, 1, ancho, 5), QString::fromUtf8(c.titulo), Negrita).ajustarAlto = true;
        const QString campo = QString::fromLatin1(c.campo);
        const bool precio = campo == QLatin1String("precio");
        TElemento &e = det.Campo(campo, QRectF(x, 0.5, ancho, 5),
                                 [this, campo, precio](const TFila &r) {
                                     // The lookup needs the lower-case key, while campo keeps its
                                     // capitals as the element's name. campo is captured by value
                                     // because the callback outlives the loop.
                                     const QVariant v = m_filas.value(r.fila).value(campo.toLower());
                                     return precio ? Importe(v) : ComoTexto(v);
                                 },
                                 FuenteReporte(8), precio ? int(Qt::AlignRight | Qt::AlignVCenter) : int(Qt::AlignLeft | Qt::AlignVCenter));
        e.ajustarAlto = !precio;
    }
    det.Texto(QString(), QRectF(0.5, 6, 21, 5), QStringLiteral("Descripción:"), FuenteReporte(8, true));
    // Starts 1 mm after its caption and ends half a millimetre before the right edge, like the
    // last column on a line of 190.
    TElemento &d = det.Campo(QStringLiteral("descripcion"), QRectF(22.5, 6, w - 23, 5),
                             [this](const TFila &r) { return ComoTexto(m_filas.value(r.fila).value(QStringLiteral("descripcion"))); },
                             FuenteReporte(8), Qt::AlignLeft | Qt::AlignTop);
    d.ajustarAlto = true;
    TBanda &p = AgregarBanda(TTipoBanda::PiePagina, 7, QStringLiteral("BandaPie"));
    p.Dato(QStringLiteral("LPagina"), QRectF(0, 1, 30, 5), TDatoSistema::Pagina, QStringLiteral("Página: "), FuenteReporte(8));
    p.Texto(QStringLiteral("LPieEmpresa"), QRectF(32, 1, w - 32, 5), LineaEmpresa(), FuenteReporte(8), Qt::AlignRight | Qt::AlignVCenter);
}

void TFListaInmueblesInmToPDF::Inicializar(const TFiltroListadoInmuebles &filtro)
{
    m_filas = ListaInmueblesPDF::Filas(filtro);
    // The count has to match m_filas, since the callbacks use the row number as index into it. A
    // row beyond the end would print blank, as value() returns an empty map.
    cantidadFilas = int(m_filas.size());
}

// ------------------------------------------------------------ documents ----

std::unique_ptr<TReporte> DocumentoInmueble::Crear(TTipo tipo, int formato, int idInmueble, const TCaracteristicas &c, bool paraPdf)
{
    // Checked before any report is created or data read. Past this point, a format other than 1
    // means the second layout.
    if (!FormatoValido(formato)) throw EZupel(SinFormato);
    if (tipo == TTipo::Ficha) {
        std::unique_ptr<TFImpresionInmueble> r;
        if (formato == 1) r = std::make_unique<TFImpresionInmueble>();
        else r = std::make_unique<TFImpresionInmuebleF2>();
        // If loading throws, the unique_ptr frees the half-built report and the exception goes on
        // to the caller.
        r->CargarFicha(idInmueble, c.etiquetas, c.valores);
        return r;
    }
    std::unique_ptr<TFImpresionTasacion> r;
    if (formato == 1) r = std::make_unique<TFImpresionTasacion>();
    else r = std::make_unique<TFImpresionTasacionF2>();
    r->CargarTasacion(idInmueble, c.etiquetas, c.valores);
    // Done after loading, when the description element exists. The flag has no effect on a sheet,
    // which has already been returned above.
    if (paraPdf) r->AngostarDescripcion();
    return r;
}

QString DocumentoInmueble::NombreArchivo(TTipo tipo, const QString &codigo)
{
    // The namespace has to be written out: inside this function the plain name finds
    // DocumentoInmueble's own version, which takes a type and not a text.
    return FichaInmueble::NombreArchivo(tipo == TTipo::Ficha ? QStringLiteral("FichaInmueble") : QStringLiteral("FichaTasacion"), codigo);
}

QString DocumentoInmueble::EscribirEnFichas(TTipo tipo, int formato, int idInmueble, const QString &codigo, const TCaracteristicas &c)
{
    // The report is built completely before the path is formed, so a failure to load leaves no
    // file written.
    const std::unique_ptr<TReporte> r = Crear(tipo, formato, idInmueble, c, true);
    // The name uses the code passed by the caller, not the one the report read for its own
    // nombreArchivo.
    const QString ruta = QDir(CarpetaFichas()).absoluteFilePath(NombreArchivo(tipo, codigo));
    GuardarPDF(*r, ruta);
    return ruta;
}

std::optional<TSinDatos> TFListaInmueblesInmToPDF::Abrir(QWidget *padre, const TInicioListadoInmuebles &inicio)
{
    // Reading, preview and saving all run inside this wrapper, so an error in one of them is
    // handled in one place.
    Impresion::ConAvisoDeError([&] {
        TFListaInmueblesInmToPDF r;
        // The rows are read in both modes, before the user is asked for a file name.
        r.Inicializar(inicio.filtro);
        if (!inicio.pdf) {
            Impresion::VistaPrevia(r.Preparar(), padre);
            return;
        }
        const QString ruta = Impresion::ElegirArchivoPdf(r.nombreArchivo);
        // An empty path means that no file was chosen, and nothing is written.
        if (!ruta.isEmpty()) GuardarPDF(r, ruta);
    });
    // The result is the same after a preview, a saved file or a dismissed dialog, so a caller
    // cannot tell them apart by it.
    return std::nullopt;
}
