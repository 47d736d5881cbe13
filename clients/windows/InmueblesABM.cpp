/*
 * Drives the property list: it builds the query from the filter criteria, shows the rows and runs
 * actions on the current one. The constructor creates the actions and the menu,
 * AConfigurarABMExecute sets the start criteria, search fields and columns, and QTablaAfterOpen
 * adjusts columns and menu after a query opens. Criterios is the shared state: the query, the
 * title, the exports and the filter dialog read it. An action that changes a property takes the
 * current row's id, asks or opens a dialog, and then calls AProcesarExecute to requery; an EZupel
 * raised on the way ends in a message, without a requery.
 */
#include "clients/windows/InmueblesABM.h"
#include "base/Fallos.h"
#include "widgets/Escritura.h"
#include "base/Error.h"
#include "base/Fabricante.h"
#include "session/Globales.h"
#include "widgets/Escritorio.h"
#include "widgets/EtiquetaEnlace.h"
#include "widgets/Impresion.h"
#include "widgets/Mensajes.h"
#include "widgets/VistaPrevia.h"
#include "windows/RegistroVentanas.h"
#include "clients/windows/ImpresionInmueble.h"
#include "clients/windows/InmuebleABM.h"
#include "clients/windows/InmueblesToXml.h"
#include "clients/rules/Inmueble.h"
#include "clients/rules/InmueblesABM.h"
#include "clients/windows/FiltrosInmuebles.h"
#include "clients/windows/InmueblesABMImp.h"
#include "clients/windows/ReIngresoInmueble.h"
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QSaveFile>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace Reglas = InmueblesABM;

namespace {

// The state square at the cell's left: available, archived, any other.
class TDelegadoEstado : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const override
    {
        // The base paints with an invalid index, so it finds no data and draws only what the style
        // option carries, such as the selection background; the square then goes on top of it.
        QStyleOptionViewItem sinTexto = o;
        sinTexto.text.clear();
        QStyledItemDelegate::paint(p, sinTexto, QModelIndex());
        const int estado = i.data(Qt::EditRole).toInt();
        // Works on the numeric state: 1 gives green, 6 grey, and another value, including the 0
        // that toInt returns for an empty cell, orange.
        const QColor color = estado == 1 ? QColor(0x2e, 0x9d, 0x3a) : estado == 6 ? QColor(0x80, 0x80, 0x80) : QColor(0xe0, 0x8a, 0x1e);
        // Leaves 2 pixels above and below: a 24 pixel row gives a square of 20, which with its
        // left offset of 2 just fills the 22 pixel column set in AConfigurarABMExecute.
        const int lado = o.rect.height() - 4;
        // The painter is shared with the cells drawn afterwards, so brush, pen and antialiasing
        // are put back by the restore below.
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setBrush(color);
        p->setPen(color.darker(130));
        p->drawRoundedRect(QRect(o.rect.left() + 2, o.rect.top() + 2, lado, lado), 3, 3);
        p->restore();
    }
    QString displayText(const QVariant &, const QLocale &) const override { return {}; }
};
}

TFInmueblesABM::TFInmueblesABM(QWidget *parent) : TFFormBaseABM(parent)
{
    LTitulo = new QLabel(Cuerpo());
    QFont f = LTitulo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() + 3);
    LTitulo->setFont(f);
    LQuieroMiWeb = new TEtiquetaEnlace(QStringLiteral("Quiero mi Web!"), Cuerpo());
    // The title and link are placed only if the base's body uses a vertical layout; the title goes
    // in at index 0 to stand above what the base already put there.
    if (auto *raiz = qobject_cast<QVBoxLayout *>(Cuerpo()->layout())) {
        raiz->insertWidget(0, LTitulo);
        raiz->addWidget(LQuieroMiWeb, 0, Qt::AlignRight);
    }
    connect(LQuieroMiWeb, &TEtiquetaEnlace::Clic, this, [this] { AQuieroMiWebExecute(); });

    // The texts are narrow literals with accents possible, hence fromUtf8; the shortcut list is
    // optional and only the filter entry passes one.
    auto accion = [this](const char *texto, std::function<void()> f, const QList<QKeySequence> &atajos = {}) {
        return CrearAccion(this, QString::fromUtf8(texto), atajos, std::move(f));
    };
    AVerDetalles = accion("Ver Detalles", [this] { AVerDetallesExecute(); });
    AAlquilar = accion("Alquilar Inmueble", [this] { AAlquilarExecute(); });
    AReservar = accion("Reservar inmueble para alquiler", [this] { AReservarExecute(); });
    AIrAlContrato = accion("Ir al contrato vigente", [this] { AIrAlContratoExecute(); });
    AReIngreso = accion("Indicar Re-Ingreso", [this] { AReIngresoExecute(); });
    AMarcarVendido = accion("Marcar como vendido", [this] { AMarcarVendidoExecute(); });
    AArchivar = accion("Archivar Inmueble ( Retirar de la cartera )", [this] { AArchivarExecute(); });
    // The lambda reads Criterios when the entry is triggered, not now, so the export follows the
    // filter in force at that moment. Only the criteria travel, not the current row.
    AExportarXML = accion("Exportar datos a XML", [this] {
        TFInmueblesToXml::Abrir(this, {TFiltroListadoInmuebles::DesdeCriterios(Criterios)});
    });
    // This entry and the next open the same window; the second field of the start data, true here
    // and false there, tells the PDF download from the printout.
    ADescargarPDF = accion("Descargar como PDF", [this] {
        TFListaInmueblesInmToPDF::Abrir(this, {TFiltroListadoInmuebles::DesdeCriterios(Criterios), true});
    });
    AImprimirDescripciones = accion("Imprimir ( incluye descripciones )", [this] {
        TFListaInmueblesInmToPDF::Abrir(this, {TFiltroListadoInmuebles::DesdeCriterios(Criterios), false});
    });
    AGenerarClasificados = accion("Generar clasificados", [this] { AGenerarClasificadosExecute(); });
    AFiltrar = accion("Filtrar Inmuebles", [this] { AFiltrarExecute(); }, {QKeySequence(Qt::Key_F3)});
    Escritura::Marcar({AAlquilar, AReservar, AReIngreso, AMarcarVendido, AArchivar});
    Escritura::NoEscribe(AGenerarClasificados); // a file of ads

    // Taken before anything is added, so that the details entry lands above the base's own ones.
    // With an empty menu value(0) gives null and insertAction simply appends.
    QAction *primera = PopupMenu->actions().value(0);
    PopupMenu->insertAction(primera, AVerDetalles);
    PopupMenu->addSeparator();
    for (QAction *a : {AAlquilar, AReservar, AIrAlContrato, AReIngreso, AMarcarVendido, AArchivar}) PopupMenu->addAction(a);
    PopupMenu->addSeparator();
    for (QAction *a : {AExportarXML, ADescargarPDF, AImprimirDescripciones, AGenerarClasificados, AFiltrar}) PopupMenu->addAction(a);
    // The current row can change without a new query, so the entries are worked out again each
    // time the menu is about to open, besides the pass in QTablaAfterOpen.
    connect(PopupMenu, &QMenu::aboutToShow, this, [this] { HabilitarMenu(); });
    AAyuda->setVisible(true);
    connect(AAyuda, &QAction::triggered, this, [this] { MostrarAyuda(QStringLiteral("INM01")); });
    connect(DBSG, &QAbstractItemView::doubleClicked, this, [this] { AVerDetallesExecute(); });
}

// The order matters: the criteria come from the session's start filters, the query template is
// prepared from the criteria, and the title needs both m_estadoInicial and Criterios already set.
void TFInmueblesABM::AConfigurarABMExecute()
{
    setWindowTitle(QStringLiteral("Altas, Bajas y modificaciones de Inmuebles"));
    TituloListado = QStringLiteral("Listado de inmuebles");
    LSinRegistros->setText(QStringLiteral("No se encontraron inmuebles"));
    // The main window sets the start filters just before it opens the list.
    m_estadoInicial = Sesion::FiltroInicialEstadoInmueble;
    Criterios = Reglas::CriteriosIniciales(m_estadoInicial, Sesion::FiltroInicialOperacionInmueble, Sesion::FiltroInicialSoloWeb);
    Reglas::Preparar(QTabla->Plantilla(), Criterios, QTabla->Conexion());
    const bool configurada = OpcionesEmpresa.configurarBuscadorEntidad;
    QString campoEmpresa;
    if (configurada) {
        try {
            campoEmpresa = Reglas::CampoDeBusquedaDeLaEmpresa();
        } catch (const EZupel &) {
            // Without its configuration the list still opens on the default field.
        }
    }
    // When the read above failed, campoEmpresa is still empty here although configurada is true;
    // Busqueda receives both and supplies the fields, their descriptions and the starting one.
    const Reglas::TBusqueda b = Reglas::Busqueda(configurada, campoEmpresa);
    CamposBusqueda = b.campos;
    DescripcionesBusqueda = b.descripciones;
    CampoBusqueda = b.campoInicial;
    DBSG->SetColumnas({{QStringLiteral("idEstado"), QStringLiteral(""), 22}, // the state mark, untitled
                       {QStringLiteral("Estado"), QStringLiteral("Estado"), 80},
                       {QStringLiteral("codigo"), QStringLiteral("Código"), 60},
                       {QStringLiteral("Propietario"), QStringLiteral("Propietario"), 150},
                       {QStringLiteral("Direccion"), QStringLiteral("Dirección"), 200},
                       {QStringLiteral("TipoInmueble"), QStringLiteral("Tipo de Inmueble"), 110},
                       {QStringLiteral("Provincia"), QStringLiteral("Provincia"), 100},
                       {QStringLiteral("Localidad"), QStringLiteral("Localidad"), 100},
                       {QStringLiteral("precio"), QStringLiteral("Precio Original"), 90, TTipoColumna::Importe},
                       {QStringLiteral("moneda"), QStringLiteral("Moneda"), 70},
                       {QStringLiteral("operacion"), QStringLiteral("Operación"), 90}});
    // The delegate is bound to position 0, not to a field name, so idEstado has to stay the first
    // column; AplicarColumnas respects this. The view does not own its delegates, hence DBSG as
    // parent.
    DBSG->setItemDelegateForColumn(0, new TDelegadoEstado(DBSG));
    ActualizarTitulo();
    LQuieroMiWeb->setVisible(!ParametrosEmpresa.webPropia);
    ControlarPermisos = true;
}

// Swaps the default columns for the company's. The defaults stay when the option is off, when
// reading the configuration throws, or when it yields no columns.
void TFInmueblesABM::AplicarColumnas()
{
    if (!OpcionesEmpresa.configurarColumnasEntidad) return;
    QList<Reglas::TColumnaConfigurada> propias;
    try {
        propias = Reglas::ColumnasDeLaEmpresa(QTabla->CamposResultado());
    } catch (const EZupel &) {
        return;
    }
    if (propias.isEmpty()) return;
    // The state mark is carried over from the current set because its delegate sits on column 0.
    // Two configured columns, for example, give a grid of three, with the mark first.
    QList<TColumnaGrilla> columnas = {QTabla->Columnas().first()};
    for (const auto &c : propias) columnas.append({c.campo, c.titulo, c.ancho});
    DBSG->SetColumnas(columnas);
}

// Run at configuration and after a new filter is accepted. Filtering can change soloWeb, while
// m_estadoInicial keeps the value read at configuration.
void TFInmueblesABM::ActualizarTitulo() { LTitulo->setText(Reglas::Titulo(Criterios.soloWeb, m_estadoInicial)); }

void TFInmueblesABM::QTablaAfterOpen()
{
    if (!m_columnasAplicadas) {
        // The result's columns are known only after the first open: the
        // company's own set replaces the default then, once.
        m_columnasAplicadas = true;
        // The flag is already set at this point, so a failed or empty configuration is not read
        // again at later refreshes; the default columns then remain for the life of the window.
        AplicarColumnas();
    }
    TFFormBaseABM::QTablaAfterOpen();
    AVerDetalles->setEnabled(!QTabla->EstaVacia());
    HabilitarMenu();
}

// Decides from the state and operation of the current row; without one, a default THabilitacion
// takes the place of the rule's answer. Renting, reserving and the contract also need their dialog
// registered, while the last three entries depend on the rule alone.
void TFInmueblesABM::HabilitarMenu()
{
    const bool hay = !QTabla->EstaVacia() && FilaActual() >= 0;
    const Reglas::THabilitacion h = hay ? Reglas::Habilitacion(ValorActual(QStringLiteral("idEstado")).toInt(),
                                                               ValorActual(QStringLiteral("operacion")).toString())
                                        : Reglas::THabilitacion();
    AAlquilar->setEnabled(h.alquilar && RegistroVentanas::DialogoRegistrado(DialogosPosteriores::AlquilerABM));
    AReservar->setEnabled(h.reservar && RegistroVentanas::DialogoRegistrado(DialogosPosteriores::ReservaDeAlquilerABM));
    AIrAlContrato->setEnabled(h.irAlContrato && RegistroVentanas::DialogoRegistrado(DialogosPosteriores::PagosAlquiler));
    AReIngreso->setEnabled(h.reIngreso);
    AMarcarVendido->setEnabled(h.marcarVendido);
    AArchivar->setEnabled(h.archivar);
}

// Returns -1 when the list is empty or has no current row. Callers test for a negative id before
// they touch the row, so this is the common guard of the actions.
int TFInmueblesABM::IdActual() const
{
    return QTabla->EstaVacia() || FilaActual() < 0 ? -1 : ValorActual(QStringLiteral("idInmueble")).toInt();
}

// Makes no check for a current row; the actions here call it only after IdActual has given a valid
// id.
QString TFInmueblesABM::CodigoActual() const { return ValorActual(QStringLiteral("codigo")).toString(); }

// Rebuilds the query from Criterios and reloads the grid. SQLOriginal must be taken after
// Preparar, or it would hold the text for the previous criteria. Actions that change data or the
// filter end up here.
void TFInmueblesABM::AProcesarExecute()
{
    Reglas::Preparar(QTabla->Plantilla(), Criterios, QTabla->Conexion());
    SQLOriginal = QTabla->Plantilla().SQL();
    RefrescarGrilla();
}

// Opens the property editor for the three modes. Callers take an empty result as nothing done and
// skip the refresh; a new property passes -1, having no id yet.
std::optional<TRespuestaInmuebleABM> TFInmueblesABM::Editor(TModoInmuebleABM modo, int id)
{
    return TFInmuebleABM::Abrir(this, {.modo = modo, .idInmueble = id});
}

void TFInmueblesABM::AAgregarExecute()
{
    const auto nuevo = Editor(TModoInmuebleABM::Alta, -1);
    if (!nuevo) return;
    // The list must be requeried before Ubicar, since the new id is not among the rows loaded
    // earlier. The current filter still applies, so the new property may not be among the new rows
    // either.
    AProcesarExecute();
    Ubicar(QStringLiteral("idInmueble"), nuevo->idInmueble);
    MensajeInformacion(QStringLiteral("Se agregó correctamente el Inmueble."));
}

void TFInmueblesABM::AModificarExecute()
{
    // The id is kept before the editor opens, because the requery replaces the rows and the
    // current one has to be found again by id. With no row the test stops before opening the
    // editor.
    const int id = IdActual();
    if (id < 0 || !Editor(TModoInmuebleABM::Modificacion, id)) return;
    AProcesarExecute();
    Ubicar(QStringLiteral("idInmueble"), id);
    MensajeInformacion(QStringLiteral("Se modificó correctamente el Inmueble."));
}

void TFInmueblesABM::AVerDetallesExecute()
{
    const int id = IdActual();
    if (id < 0) return;
    // The editor answers from mode 'D' when its "Modificar" button closed it.
    const auto r = Editor(TModoInmuebleABM::Detalle, id);
    // AModificarExecute takes the id from the current row again; the list has not been requeried
    // in between, so it is still the property just viewed.
    if (r && r->modificar) AModificarExecute();
}

QString TFInmueblesABM::GetTextoConfirmarEliminacion()
{
    return QStringLiteral("¿ Realmente desea ELIMINAR el inmueble de código : ") + CodigoActual() + QStringLiteral(" ?");
}

// Asks first, then looks for related records and deletes only if none is found. The lookup and the
// deletion share one try block, so an EZupel from either shows the warning with its text and
// leaves the list without a refresh.
void TFInmueblesABM::AEliminarExecute()
{
    const int id = IdActual();
    if (!GrillaHabilitada() || id < 0) return;
    if (!Confirmar(GetTextoConfirmarEliminacion())) return;
    try {
        if (!Reglas::TablaRelacionada(id).isEmpty()) {
            MensajeInformacion(Reglas::TextoTieneRelaciones);
            return;
        }
        Reglas::Eliminar(id);
    } catch (const EZupel &e) {
        MensajeAdvertencia(QStringLiteral("No se puede eliminar el item ya que tiene relaciones con otras entidades del sistema.\n\n")
                           + e.Mensaje());
        return;
    }
    AProcesarExecute();
    MensajeInformacion(QStringLiteral("Se eliminó correctamente el Inmueble."));
}

void TFInmueblesABM::AFiltrarExecute()
{
    TFFiltrosInmuebles d(this);
    d.Inicializar(Criterios);
    // Cancelling leaves Criterios, the title and the rows untouched; the dialog's filter replaces
    // the criteria only on acceptance.
    if (d.exec() != QDialog::Accepted) return;
    Criterios = d.Filtro;
    ActualizarTitulo();
    AProcesarExecute();
}

void TFInmueblesABM::AAlquilarExecute()
{
    if (IdActual() < 0) return;
    // Applies the same rule as HabilitarMenu to the row's values at the moment of the call, so the
    // action does not depend on the menu having been refreshed.
    const Reglas::THabilitacion h = Reglas::Habilitacion(ValorActual(QStringLiteral("idEstado")).toInt(),
                                                         ValorActual(QStringLiteral("operacion")).toString());
    if (!h.alquilar) {
        MensajeInformacion(QStringLiteral("El inmueble no se encuentra disponible para alquilar"));
        return;
    }
    // Saved for Ubicar, as the requery after the contract replaces the rows. The dialog itself is
    // given the property's code, not this id.
    const int id = IdActual();
    if (!RegistroVentanas::AbrirDialogo(DialogosPosteriores::AlquilerABM, this, {.codigoInmueble = CodigoActual()}))
        return;
    MensajeInformacion(QStringLiteral("Se generó el contrato de alquiler correctamente"));
    AProcesarExecute();
    Ubicar(QStringLiteral("idInmueble"), id);
}

void TFInmueblesABM::AReservarExecute()
{
    if (IdActual() < 0) return;
    // A false result means no refresh and no message. The dialog works from the code, as in
    // AAlquilarExecute.
    if (!RegistroVentanas::AbrirDialogo(DialogosPosteriores::ReservaDeAlquilerABM, this, {.codigoInmueble = CodigoActual()}))
        return;
    AProcesarExecute();
    MensajeInformacion(QStringLiteral("Se generó correctamente la reserva del inmueble para alquilar.\rIngrese al menú Alquileres -> "
                                      "Listado de reservas de alquileres para más detalles."));
}

void TFInmueblesABM::AIrAlContratoExecute()
{
    const int id = IdActual();
    if (id < 0) {
        MensajeInformacion(QStringLiteral("No se seleccionó ningún inmueble."));
        return;
    }
    // Zero stands for no active contract and is tested below, apart from a failed lookup, which
    // throws and shows its own message.
    int alquiler = 0;
    try {
        alquiler = GetAlquilerActivoDeInmueble(id);
    } catch (const EZupel &e) {
        MensajeAdvertencia(e.Mensaje());
        return;
    }
    // A rented property whose contract has already ended has nothing to open.
    if (alquiler == 0) {
        MensajeInformacion(QStringLiteral("El inmueble no tiene un contrato vigente."));
        return;
    }
    RegistroVentanas::AbrirDialogo(DialogosPosteriores::PagosAlquiler, this, {.idAlquiler = alquiler});
}

void TFInmueblesABM::AReIngresoExecute()
{
    const int id = IdActual();
    if (id < 0) return;
    try {
        // Unfinished sales do not block the re-entry, they only add a question: Confirmar runs
        // just when the rule answers true, and a refusal ends the action.
        if (Reglas::TieneVentasSinFinalizar(id)
            && !Confirmar(QStringLiteral("Atención! el inmueble registra Ventas sin finalizar. ¿desea continuar de todos modos?")))
            return;
    } catch (const EZupel &e) {
        MensajeAdvertencia(e.Mensaje());
        return;
    }
    TFReIngresoInmueble d(this);
    d.SetCodigoInmueble(CodigoActual());
    if (d.exec() != QDialog::Accepted) return;
    AProcesarExecute();
    MensajeInformacion(QStringLiteral("El inmueble ha sido re ingresado correctamente"));
}

void TFInmueblesABM::AMarcarVendidoExecute()
{
    const int id = IdActual();
    if (id < 0) return;
    // The confirmation names the code so the user can check which property it is; the rule below
    // gets the id read from the same row.
    if (!Confirmar(QStringLiteral("¿ Realmente desea marcar el inmueble de código : ") + CodigoActual() + QStringLiteral(" como vendido ?")))
        return;
    try {
        Reglas::MarcarVendido(id);
    } catch (const EZupel &e) {
        MensajeAdvertencia(FalloDeOperacion(e));
        return;
    }
    AProcesarExecute();
    MensajeInformacion(QStringLiteral("Se marcó el inmueble como vendido correctamente."));
}

void TFInmueblesABM::AArchivarExecute()
{
    const int id = IdActual();
    if (id < 0) return;
    // Tests the state held in the loaded row, without asking the database. Only state 1 goes on: a
    // property in state 6 gets the message and no confirmation is asked.
    if (ValorActual(QStringLiteral("idEstado")).toInt() != 1) {
        MensajeInformacion(QStringLiteral("Solo se puede archivar un inmueble disponible."));
        return;
    }
    if (!Confirmar(QStringLiteral("¿ Realmente desea ARCHIVAR el Inmueble seleccionado ?"))) return;
    try {
        Reglas::Archivar(id);
    } catch (const EZupel &e) {
        MensajeAdvertencia(FalloDeOperacion(e));
        return;
    }
    AProcesarExecute();
    MensajeInformacion(QStringLiteral("Se Archivó correctamente el inmueble."));
}

void TFInmueblesABM::AImprimirExecute()
{
    const int formato = ParametrosEmpresa.idFormatoFichaInmueble;
    // Only layouts 1 and 2 exist here; a setting of 0 or 3, say, ends with the message before a
    // query is run.
    if (formato != 1 && formato != 2) {
        MensajeInformacion(QStringLiteral("No tiene configurado un formato de impresión de ficha"));
        return;
    }
    Impresion::ConAvisoDeError([&] {
        // Both layouts get the list's own template, so they print what the list is querying.
        // Preparing runs the query again, which is why it is inside the guarded call together with
        // the preview.
        const TDocumentoImp doc = formato == 1 ? TFInmueblesABMImp::Preparar(QTabla->Plantilla())
                                               : TFInmueblesABMImpF2::Preparar(QTabla->Plantilla());
        Impresion::VistaPrevia(doc, this);
    });
}

void TFInmueblesABM::EscribirClasificados(const QString &ruta, const QStringList &avisos)
{
    // Only the last extension counts, in lower case: "Avisos.PDF" goes to the PDF branch.
    const QString ext = QFileInfo(ruta).suffix().toLower();
    if (ext == QLatin1String("xls")) return Reglas::PlanillaClasificados(ruta, avisos);
    if (ext == QLatin1String("pdf")) return GuardarPDF(*Reglas::ReporteClasificados(avisos), ruta);
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failed or short
    // write leaves an existing file as it was. The condition stops at the first step that fails
    // and turns it into an EZupel.
    QSaveFile f(ruta);
    const QByteArray doc = Reglas::DocumentoClasificados(avisos);
    if (!f.open(QIODevice::WriteOnly) || f.write(doc) != doc.size() || !f.commit())
        throw EZupel(QStringLiteral("No se pudo crear el archivo «%1».").arg(QDir::toNativeSeparators(ruta)));
}

void TFInmueblesABM::AGenerarClasificadosExecute()
{
    QString ruta = Mensajes::ElegirArchivo(IServicioMensajes::TTipo::GuardarArchivo, QStringLiteral("Generar clasificados"),
                                           QDir(Impresion::CarpetaDocumentos()).filePath(QStringLiteral("Clasificados.doc")),
                                           QStringLiteral("Microsoft Word (*.doc);;Planillas Excel (*.xls);;Archivo PDF (*.pdf)"));
    if (ruta.trimmed().isEmpty()) {
        MensajeInformacion(QStringLiteral("Debe indicar una ruta para el archivo a generar."));
        return;
    }
    const QString ext = QFileInfo(ruta).suffix().toLower();
    // Keeps name and format in step, as EscribirClasificados chooses by extension: "avisos"
    // becomes "avisos.doc" and "avisos.txt" becomes "avisos.txt.doc".
    if (ext != QLatin1String("doc") && ext != QLatin1String("xls") && ext != QLatin1String("pdf")) ruta += QStringLiteral(".doc");
    // The ads are collected inside the guarded call too, so success is announced only if both
    // reading and writing went through.
    const bool ok = Impresion::ConAvisoDeError([&] { EscribirClasificados(ruta, Reglas::AvisosClasificados()); });
    if (ok) MensajeInformacion(QStringLiteral("Se generaron los clasificados correctamente"));
}

void TFInmueblesABM::AQuieroMiWebExecute()
{
    const QString portal = Fabricante::Portal();
    QUrl url = Escritorio::UrlSegura(portal);
    // setPath replaces whatever path the portal address had and keeps its host. It is skipped for
    // an invalid address, which the test below turns into the message.
    if (url.isValid()) url.setPath(QStringLiteral("/miweb/index.aspx"));
    // Evaluated left to right, so the link is opened only for a non-empty, valid address; the
    // message appears when one is missing or opening fails.
    if (portal.isEmpty() || !url.isValid() || !Escritorio::AbrirEnlace(url.toString()))
        MensajeInformacion(QStringLiteral("Para más información visite nuestro sitio web."));
}
