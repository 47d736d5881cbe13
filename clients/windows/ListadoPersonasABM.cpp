/*
 * Lists persons for the role chosen in a combo and opens the dialogs that add, edit, show or
 * delete them. The role code feeds Reglas::SQLListado, and AProcesarExecute puts that query in the
 * template and refreshes the grid; it runs on each role choice and after each accepted change. The
 * row actions get their person from IdActual, where a negative id means there is nothing to act
 * on. The current account opens through a registered dialog or, failing that, through a hook
 * shared by all windows of this class.
 */
#include "clients/windows/ListadoPersonasABM.h"
#include "report/BaseImp.h"
#include "base/Error.h"
#include "session/Globales.h"
#include "widgets/Impresion.h"
#include "widgets/VistaPrevia.h"
#include "widgets/Mensajes.h"
#include "clients/rules/ListadoPersonasABM.h"
#include "clients/rules/RolesPersona.h"
#include "clients/windows/PersonaABM.h"
#include "clients/rules/Dialogos.h"
#include "windows/RegistroVentanas.h"
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QVBoxLayout>

namespace Reglas = ListadoPersonasABM;

namespace {
// Holds the one hook for all instances. As a local static it is created on first use, so it can be
// installed from another unit's start-up code without depending on initialisation order. It is
// empty until SetAbridorCtaCte runs.
TFListadoPersonasABM::TAbridorCtaCte &AbridorCtaCte()
{
    static TFListadoPersonasABM::TAbridorCtaCte a;
    return a;
}
}

// An open window notices a new hook the next time its table opens, as the menu entry is enabled in
// QTablaAfterOpen. Passing an empty function removes the hook.
void TFListadoPersonasABM::SetAbridorCtaCte(TAbridorCtaCte abridor) { AbridorCtaCte() = std::move(abridor); }

TFListadoPersonasABM::TFListadoPersonasABM(QWidget *parent) : TFFormBaseABM(parent)
{
    auto *grupo = new QGroupBox(QStringLiteral("Ver"), Cuerpo());
    auto *h = new QHBoxLayout(grupo);
    CBTipoDePersonas = new QComboBox(grupo);
    // The caption is what the user sees; the code travels as item data, where CodigoRol reads it.
    // The combo must be filled before AConfigurarABMExecute asks for the first query.
    for (const auto &o : RolesPersona::OpcionesListado()) CBTipoDePersonas->addItem(o.caption, o.codigo);
    h->addWidget(CBTipoDePersonas);
    h->addStretch(1);
    if (auto *raiz = qobject_cast<QVBoxLayout *>(Cuerpo()->layout())) raiz->insertWidget(0, grupo);
    // The activated signal answers to the user's choice and not to changes made from code, so
    // filling the combo above runs no query.
    connect(CBTipoDePersonas, &QComboBox::activated, this, [this] { AProcesarExecute(); });

    AVerDetalles = CrearAccion(this, QStringLiteral("Ver Detalles"), {}, [this] { AVerDetallesExecute(); });
    ACtaCte = CrearAccion(this, QStringLiteral("Ver movimientos extra de dinero de la persona"), {}, [this] { ACtaCteExecute(); });
    // Ver Detalles goes to the top of the menu; value(0) is null on an empty menu, which makes
    // insertAction append.
    PopupMenu->insertAction(PopupMenu->actions().value(0), AVerDetalles);
    PopupMenu->addSeparator();
    PopupMenu->addAction(ACtaCte);
    connect(DBSG, &QAbstractItemView::doubleClicked, this, [this] { AVerDetallesExecute(); });
}

QString TFListadoPersonasABM::CodigoRol() const { return CBTipoDePersonas->currentData().toString(); }

void TFListadoPersonasABM::AConfigurarABMExecute()
{
    setWindowTitle(QStringLiteral("Altas, bajas y modificaciones de Personas"));
    TituloListado = QStringLiteral("Listado de personas");
    LSinRegistros->setText(QStringLiteral("No se encontraron personas"));
    QTabla->Plantilla().SetSQL(Reglas::SQLListado(CodigoRol()));
    DBSG->SetColumnas({{QStringLiteral("NombrePersona"), QStringLiteral("Nombre"), 220},
                       {QStringLiteral("Telefonos"), QStringLiteral("Teléfonos"), 140},
                       {QStringLiteral("Direccion"), QStringLiteral("Dirección"), 180},
                       {QStringLiteral("Email"), QStringLiteral("E-mail"), 160},
                       {QStringLiteral("celular"), QStringLiteral("Celular"), 110},
                       {QStringLiteral("Provincia"), QStringLiteral("Provincia"), 110},
                       {QStringLiteral("Localidad"), QStringLiteral("Localidad"), 110},
                       {QStringLiteral("profesion"), QStringLiteral("Profesión principal"), 130}});
    // These names use the table aliases P and PR, so they must agree with the aliases in the query
    // of Reglas::SQLListado. Each one is described by the entry at the same position in
    // DescripcionesBusqueda.
    CamposBusqueda = {QStringLiteral("P.nombre"), QStringLiteral("P.direccion"), QStringLiteral("P.telefonos"),
                      QStringLiteral("P.email"), QStringLiteral("PR.descripcion")};
    DescripcionesBusqueda = {QStringLiteral("Nombre"), QStringLiteral("Dirección"), QStringLiteral("Teléfonos"),
                             QStringLiteral("E-mail"), QStringLiteral("Profesión Principal")};
    CampoBusqueda = CamposBusqueda.first();
    ControlarPermisos = true;
}

void TFListadoPersonasABM::AProcesarExecute()
{
    // The role picks the query's condition; the search and the order stay.
    QTabla->Plantilla().SetSQL(Reglas::SQLListado(CodigoRol()));
    // The kept query must follow the role before the grid is refreshed; otherwise it would still
    // be the one of the previous role.
    SQLOriginal = QTabla->Plantilla().SQL();
    RefrescarGrilla();
}

void TFListadoPersonasABM::QTablaAfterOpen()
{
    TFFormBaseABM::QTablaAfterOpen();
    const bool hay = !QTabla->EstaVacia();
    AVerDetalles->setEnabled(hay);
    // Needs a row and a way to open the account, the same two ways ACtaCteExecute tries. With rows
    // but neither way present, the details entry is enabled and this one is not.
    ACtaCte->setEnabled(hay && (RegistroVentanas::DialogoRegistrado(DialogosPosteriores::CtaCteInquilino) || bool(AbridorCtaCte())));
}

// Returns -1 for an empty table or when no row is current, which the callers test as id < 0 before
// they open or delete anything.
int TFListadoPersonasABM::IdActual() const
{
    return QTabla->EstaVacia() || FilaActual() < 0 ? -1 : ValorActual(QStringLiteral("idPersona")).toInt();
}

void TFListadoPersonasABM::AAgregarExecute()
{
    TFPersonaABM d(this);
    d.Inicializar(u'A', -1, QStringLiteral("Persona"));
    // A cancelled dialog leaves the list alone. After a save the list is reloaded first, as the
    // new row must be there before Ubicar can look for it.
    if (d.exec() != QDialog::Accepted) return;
    AProcesarExecute();
    Ubicar(QStringLiteral("idPersona"), d.GetIdPersona());
}

void TFListadoPersonasABM::AModificarExecute()
{
    const int id = IdActual();
    if (id < 0) return;
    TFPersonaABM d(this);
    // The try covers the loading of the person alone: if that fails, its message is shown and the
    // dialog never opens.
    try {
        d.Inicializar(u'M', id, QStringLiteral("Persona"));
    } catch (const EZupel &e) {
        MensajeAdvertencia(e.Mensaje());
        return;
    }
    if (d.exec() != QDialog::Accepted) return;
    AProcesarExecute();
    // Uses the id taken at the start, because the reload may have changed which row is current.
    Ubicar(QStringLiteral("idPersona"), id);
}

void TFListadoPersonasABM::AVerDetallesExecute()
{
    const int id = IdActual();
    if (id < 0) return;
    // The result outlives the inner block, so the read-only dialog is already destroyed when the
    // editing one opens.
    int resultado = 0;
    {
        TFPersonaABM d(this);
        try {
            d.Inicializar(u'D', id, QStringLiteral("Persona"));
        } catch (const EZupel &e) {
            MensajeAdvertencia(e.Mensaje());
            return;
        }
        resultado = d.exec();
    }
    // mrRetry is how the details dialog asks to go on to editing; any other result ends here.
    if (resultado == TFPersonaABM::mrRetry) AModificarExecute();
}

QString TFListadoPersonasABM::GetTextoConfirmarEliminacion()
{
    return QStringLiteral("¿Confirma que desea eliminar la Persona seleccionada ?");
}

void TFListadoPersonasABM::AEliminarExecute()
{
    const int id = IdActual();
    if (!GrillaHabilitada() || id < 0) return;
    try {
        // Known relations are looked up before the user is asked, so nobody confirms a deletion
        // that is then refused. The deletion itself can still raise EZupel, which ends in the
        // warning below and leaves the list as it is.
        if (!Reglas::RelacionDe(id).isEmpty()) {
            MensajeInformacion(Reglas::MensajeRelacionada);
            return;
        }
        if (!Confirmar(GetTextoConfirmarEliminacion())) return;
        Reglas::Eliminar(id);
    } catch (const EZupel &e) {
        MensajeAdvertencia(QStringLiteral("No se puede eliminar el item ya que tiene relaciones con otras entidades del sistema.\n\n")
                           + e.Mensaje());
        return;
    }
    AProcesarExecute();
    MensajeInformacion(GetTextoEliminado());
}

std::unique_ptr<TQBaseImp> TFListadoPersonasABM::Listado()
{
    // Columns are found by field name, so the report does not depend on their position in the
    // query.
    const auto columna = [this](const char *campo) { return QTabla->ColumnaDeCampo(QLatin1String(campo)); };
    auto r = TQBaseImp::DesdeModelo(QTabla, QStringLiteral("Personas"),
                                    {{columna("NombrePersona"), QStringLiteral("Nombre"), 3},
                                     {columna("Direccion"), QStringLiteral("Dirección"), 3},
                                     {columna("Localidad"), QStringLiteral("Localidad"), 2},
                                     {columna("Telefonos"), QStringLiteral("Teléfonos"), 2}});
    TBanda &titulo = r->BandaTitulo();
    titulo.Texto(QStringLiteral("qrlMostrando"), QRectF(0, titulo.alto, 120, 6),
                 QStringLiteral("Mostrando: ") + CBTipoDePersonas->currentText());
    titulo.alto += 7;
    return r;
}

void TFListadoPersonasABM::AImprimirExecute()
{
    // The report returned by Listado is a temporary that lives to the end of this statement, so it
    // still exists while the preview call runs.
    Impresion::ConAvisoDeError([&] { Impresion::VistaPrevia(Listado()->Preparar(), this); });
}

void TFListadoPersonasABM::ACtaCteExecute()
{
    const int id = IdActual();
    if (id < 0) return;
    // The account window of collections, once registered; the hook otherwise.
    if (RegistroVentanas::DialogoRegistrado(DialogosPosteriores::CtaCteInquilino)) {
        RegistroVentanas::AbrirDialogo(DialogosPosteriores::CtaCteInquilino, this, {.idPersona = id});
        return;
    }
    // With neither a registered dialog nor a hook, the action does nothing.
    if (AbridorCtaCte()) AbridorCtaCte()(this, id);
}
