/*
 * Edits, shows, prints and lists quotes. The list window opens the record dialog on the stack,
 * calls Inicializar before exec and refreshes itself after an accepted result. Inside the dialog
 * m_datos holds the quote as loaded; Datos overlays what the widgets contain, and the result is
 * validated and stored. Printing works from the stored quote through its id, so a new quote has to
 * be saved before it can be printed.
 */
#include "sales_cash/windows/PresupuestoABM.h"
#include "base/Fallos.h"
#include "sales_cash/rules/ImpresionPresupuesto.h"
#include "clients/rules/Dialogos.h"
#include "clients/windows/CampoPersona.h"
#include "collections/windows/ImpresionRecibo.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/Consulta.h"
#include "db/ConsultaLista.h"
#include "report/ComprobanteGenerico.h"
#include "session/Globales.h"
#include "widgets/LargoTexto.h"
#include "widgets/Guardado.h"
#include "widgets/CombosCatalogo.h"
#include "widgets/Escritura.h"
#include "widgets/VistaPrevia.h"
#include "widgets/ZupelFloatEdit.h"
#include "windows/RegistroVentanas.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>

namespace R = PresupuestoABM;


TFPresupuestoABM::TFPresupuestoABM(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    // A test is passed instead of a value because the outcome of m_grabacion changes with each
    // attempt to save.
    VigilarGrabacion([this] { return m_grabacion.Incierta(); });
    auto *f = new QFormLayout(Cuerpo());
    DTPFecha = new QDateEdit(QDate::currentDate(), Cuerpo());
    DTPFecha->setCalendarPopup(true);
    DTPFecha->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    f->addRow(QStringLiteral("Fecha:"), DTPFecha);
    CCliente = new TCampoPersona(Cuerpo());
    CCliente->SetTitulo(QStringLiteral("Buscar Cliente"));
    CCliente->SetTipoPersona(Sesion::TiposPersona.Todas);
    CCliente->SetAtajo(QKeySequence(Qt::Key_F4));
    auto *cliente = new QHBoxLayout;
    cliente->addWidget(CCliente, 1);
    BAgregarCliente = new QPushButton(QStringLiteral("Agregar"), Cuerpo());
    BModificarCliente = new QPushButton(QStringLiteral("Modificar"), Cuerpo());
    cliente->addWidget(BAgregarCliente);
    cliente->addWidget(BModificarCliente);
    f->addRow(QStringLiteral("Cliente"), cliente);
    MDetalle = new QPlainTextEdit(Cuerpo());
    MImportes = new QPlainTextEdit(Cuerpo());
    LimitarTexto(MDetalle, QStringLiteral("Presupuestos"), QStringLiteral("detalle"));
    LimitarTexto(MImportes, QStringLiteral("Presupuestos"), QStringLiteral("detalleImportes"));
    f->addRow(QStringLiteral("Detalle:"), MDetalle);
    f->addRow(QStringLiteral("Importes:"), MImportes);
    ETotal = new TZupelFloatEdit(Cuerpo());
    ETotal->SetDigits(2);
    // Negative totals are accepted, with one digit fewer than positive ones.
    ETotal->SetMin(-99999999);
    ETotal->SetMax(999999999);
    f->addRow(QStringLiteral("Total:"), ETotal);
    CBRecaudadora = new QComboBox(Cuerpo());
    LBorrar = new QLabel(QStringLiteral("<a href=\"#\"> Borrar </a>"), Cuerpo());
    auto *rec = new QHBoxLayout;
    rec->addWidget(CBRecaudadora, 1);
    rec->addWidget(LBorrar);
    f->addRow(QStringLiteral("Recaudadora:"), rec);
    CBIncluirEnCaja = new QCheckBox(QStringLiteral("Incluir en movimiento de caja"), Cuerpo());
    f->addRow(QString(), CBIncluirEnCaja);
    auto *imp = new QHBoxLayout;
    BImprimir = new QPushButton(QStringLiteral("Imprimir"), Cuerpo());
    BVistaPrevia = new QPushButton(QStringLiteral("Vista Previa"), Cuerpo());
    imp->addStretch();
    imp->addWidget(BImprimir);
    imp->addWidget(BVistaPrevia);
    f->addRow(imp);
    // Both stay hidden until ModoSoloLectura shows them: while a quote is being edited, the screen
    // may differ from the stored record that would be printed.
    BImprimir->hide();
    BVistaPrevia->hide();
    connect(BAgregarCliente, &QPushButton::clicked, this, [this] { AAgregarClienteExecute(); });
    connect(BModificarCliente, &QPushButton::clicked, this, [this] { AModificarClienteExecute(); });
    // Relies on index 0 being the blank entry, whose value is -1, that Inicializar adds to the
    // combo.
    connect(LBorrar, &QLabel::linkActivated, this, [this] { CBRecaudadora->setCurrentIndex(0); });
    connect(BImprimir, &QPushButton::clicked, this, [this] { ImprimirPresupuesto(false, false); });
    connect(BVistaPrevia, &QPushButton::clicked, this, [this] { ImprimirPresupuesto(false, true); });
}

// Has to run before exec. The combo is filled before its entry is looked up, and the read-only
// state comes last, once the widgets have their values. Cargar may raise EZupel, which is left to
// the caller.
void TFPresupuestoABM::Inicializar(TModoPresupuestoABM modo, int idPresupuesto)
{
    m_modo = modo;
    setWindowTitle(R::Titulo(modo));
    LlenarCombo(CBRecaudadora, R::Recaudadoras(), {{-1, QString()}});
    m_datos = modo == TModoPresupuestoABM::Alta ? R::Nuevo() : R::Cargar(idPresupuesto);
    // An invalid stored date is shown as today, and Datos would then return today's date.
    DTPFecha->setDate(m_datos.fecha.isValid() ? m_datos.fecha : QDate::currentDate());
    if (m_datos.idPersona > 0) CCliente->SetIdPersona(m_datos.idPersona);
    else CCliente->Limpiar();
    MDetalle->setPlainText(m_datos.detalle);
    MImportes->setPlainText(m_datos.detalleImportes);
    // A new quote starts with an empty box instead of a zero; Datos turns an empty box back into a
    // default Currency.
    if (modo == TModoPresupuestoABM::Alta) ETotal->clear();
    else ETotal->SetImporte(m_datos.total);
    // findData gives -1 for an id that is not in the combo; the maximum turns that into index 0,
    // so some entry is selected whenever the combo has one.
    CBRecaudadora->setCurrentIndex(std::max(0, CBRecaudadora->findData(m_datos.idRecaudadora)));
    CBIncluirEnCaja->setChecked(m_datos.incluirEnCaja);
    if (modo == TModoPresupuestoABM::Detalle) ModoSoloLectura();
}

// The two text boxes are made read-only instead of disabled, so long texts can still be scrolled
// and copied.
void TFPresupuestoABM::ModoSoloLectura()
{
    for (QWidget *w : std::initializer_list<QWidget *>{DTPFecha, CCliente, ETotal, CBRecaudadora, CBIncluirEnCaja}) w->setEnabled(false);
    MDetalle->setReadOnly(true);
    MImportes->setReadOnly(true);
    for (QWidget *w : std::initializer_list<QWidget *>{BAgregarCliente, BModificarCliente, LBorrar, CCliente->BBuscar}) w->hide();
    TBBotones->hide();
    BImprimir->show();
    BVistaPrevia->show();
    ACancelar->setText(QStringLiteral("Cerrar"));
}

// Starts from a copy of m_datos so that what has no widget, such as idPresupuesto, survives the
// edit; a modification needs that id to reach the right record.
R::TPresupuesto TFPresupuestoABM::Datos() const
{
    R::TPresupuesto p = m_datos;
    p.fecha = DTPFecha->date();
    p.idPersona = CCliente->IdPersona();
    p.detalle = MDetalle->toPlainText();
    p.detalleImportes = MImportes->toPlainText();
    p.total = ETotal->text().trimmed().isEmpty() ? Currency() : ETotal->Importe();
    // With nothing selected currentData is invalid and toInt would yield 0, so -1 is returned
    // explicitly as the value for no entity.
    p.idRecaudadora = CBRecaudadora->currentData().isValid() ? CBRecaudadora->currentData().toInt() : -1;
    p.incluirEnCaja = CBIncluirEnCaja->isChecked();
    return p;
}

// Takes one snapshot of the form and uses it for the fingerprint, the checks and the save, so all
// three see the same values. A new quote goes through m_grabacion; a modification is a plain
// transaction. If a step fails, the dialog stays open with its input.
void TFPresupuestoABM::AAceptarExecute()
{
    const R::TPresupuesto p = Datos();
    const bool nuevo = m_modo == TModoPresupuestoABM::Alta;
    // Runs when an earlier attempt turns out to have been stored: the quote is finished with the
    // id on record instead of being inserted again. It captures p by reference, so it must not
    // outlive this call.
    const Guardado::TTrasGuardar tras{.yaGuardada = [&](const TConstancia &c) { Guardada(p, int(c.id)); }};
    // A new quote may be counted in the cash: it is stored once, and an
    // attempt whose outcome is unknown is found out before the checks.
    if (nuevo) {
        // Values that mean the same are levelled first: an entity of 0 or -1 goes in as -1, and
        // the detail loses its outer blanks. Otherwise a retry of the same quote could look like a
        // different one.
        m_grabacion.SetHuella(TGrabacionUnica::Huella(QStringLiteral("Presupuesto"),
                                                      {p.fecha, p.idPersona, p.total.ToVariant(), p.incluirEnCaja,
                                                       p.idRecaudadora > 0 ? p.idRecaudadora : -1, p.detalle.trimmed()}));
        if (!Guardado::Averiguar(m_grabacion, tras)) return;
    }
    // The messages come in one string, one per line; an empty string means that the quote may be
    // stored.
    const QString errores = R::Validar(p);
    if (!errores.isEmpty()) {
        MostrarErrores(errores.split(u'\n'));
        return;
    }
    int id = 0;
    // Writes id by reference. The lambda that builds the TConstancia reads it, so it only has a
    // meaningful value once this one has run.
    const auto guardar = [&] { id = R::Guardar(p, m_modo); };
    if (nuevo ? Guardado::GuardarUnaVez(m_grabacion, guardar, [&] { return TConstancia{id, {}}; }, tras) : GuardarEnTransaccion(guardar))
        Guardada(p, id);
}

void TFPresupuestoABM::Guardada(const R::TPresupuesto &p, int id)
{
    // m_datos is updated before the question because ImprimirPresupuesto loads the quote by
    // m_datos.idPresupuesto, which for a new quote had no stored id until now.
    m_datos = p;
    m_datos.idPresupuesto = id;
    if (Confirmar(QStringLiteral("Se generó correctamente el presupuesto, desea imprimirlo?"))) ImprimirPresupuesto(true, false);
    accept();
}

void TFPresupuestoABM::ImprimirPresupuesto(bool copias, bool vistaPrevia)
{
    try {
        const auto r = ImpresionPresupuesto::Armar(m_datos.idPresupuesto, &Logo::Cargar);
        if (!r) {
            MensajeInformacion(ImpresionPresupuesto::NoDisponible);
            return;
        }
        const TDocumentoImp doc = r->Preparar();
        // A preview ignores copias. When printing, a CantCopiasReciboInq of 2 gives 3 prints with
        // copias and 1 without; a negative setting counts as 0, so one is still printed.
        if (vistaPrevia) Impresion::VistaPrevia(doc, this);
        else ImpresionRecibo::ImprimirDocumento(doc, 1 + (copias ? std::max(0, ParametrosEmpresa.CantCopiasReciboInq) : 0));
    } catch (const EZupel &e) {
        // The error ends here as a warning. After a save, Guardada therefore still reaches
        // accept(): the quote is stored even if it could not be printed.
        MensajeAdvertencia(e.Mensaje());
    }
}

void TFPresupuestoABM::AAgregarClienteExecute()
{
    if (!Confirmar(QStringLiteral("Se aseguró que la persona no esté ya cargada en su agenda?"))) return;
    TInicioPersonaABM inicio;
    inicio.modo = TModoPersonaABM::Alta;
    // A cancelled dialog or a reply without an id leaves the client already chosen in place.
    if (const auto r = RegistroVentanas::AbrirDialogo(DialogosClientes::PersonaABM, this, inicio); r && r->idPersona > 0)
        CCliente->SetIdPersona(r->idPersona);
}

void TFPresupuestoABM::AModificarClienteExecute()
{
    if (CCliente->IdPersona() <= 0) {
        MensajeInformacion(QStringLiteral("No seleccionó ningún Cliente."));
        return;
    }
    TInicioPersonaABM inicio;
    inicio.modo = TModoPersonaABM::Modificacion;
    inicio.idPersona = CCliente->IdPersona();
    // The same id is set again so that the field is filled from the person as just modified.
    if (RegistroVentanas::AbrirDialogo(DialogosClientes::PersonaABM, this, inicio)) CCliente->SetIdPersona(inicio.idPersona);
}

// ---- The list ----
TFPresupuestosABM::TFPresupuestosABM(QWidget *parent) : TFFormBaseABM(parent)
{
    AVerDetalles = new QAction(QStringLiteral("Ver Detalles"), this);
    connect(AVerDetalles, &QAction::triggered, this, [this] { AVerDetallesExecute(); });
    // value(0) gives null on an empty menu, and insertAction then appends, so this works with or
    // without entries from the base.
    PopupMenu->insertAction(PopupMenu->actions().value(0), AVerDetalles);
    PopupMenu->setDefaultAction(AVerDetalles);
}

void TFPresupuestosABM::AConfigurarABMExecute()
{
    setWindowTitle(QStringLiteral("Altas, bajas y modificaciones de Presupuestos"));
    SetTitulo(QStringLiteral("Altas, bajas y modificaciones de Presupuestos"));
    TituloListado = QStringLiteral("Presupuestos");
    QTabla->Plantilla().SetSQL(R::SQLListado());
    // The first text of each column is a field name in the result of SQLListado, so the query and
    // this list have to change together.
    DBSG->SetColumnas({{QStringLiteral("fecha"), QStringLiteral("Fecha"), 80, TTipoColumna::Fecha},
                       {QStringLiteral("Nombre"), QStringLiteral("Cliente"), 200},
                       {QStringLiteral("Telefonos"), QStringLiteral("Telefonos"), 120},
                       {QStringLiteral("ResumenDetalle"), QStringLiteral("Detalles "), 300},
                       {QStringLiteral("total"), QStringLiteral("Total"), 100, TTipoColumna::Importe}});
    // Paired by position with DescripcionesBusqueda. The prefixes P and PR are table aliases that
    // SQLListado has to keep.
    CamposBusqueda = {QStringLiteral("P.Nombre"), QStringLiteral("PR.detalle")};
    DescripcionesBusqueda = {QStringLiteral("Cliente"), QStringLiteral("Detalle")};
    CampoBusqueda = CamposBusqueda.first();
    TB_Imprimir->hide();
    AImprimir->setVisible(false);
}

// Gives 0 when the table is empty or no row is current; the callers take an id of 0 or less as
// nothing to do.
int TFPresupuestosABM::IdActual() const
{
    if (QTabla->EstaVacia() || FilaActual() < 0) return 0;
    return ValorActual(QStringLiteral("idPresupuesto")).toInt();
}

void TFPresupuestosABM::AAgregarExecute()
{
    TFPresupuestoABM d(this);
    d.Inicializar(TModoPresupuestoABM::Alta, 0);
    if (d.exec() == QDialog::Accepted) AProcesarExecute();
}

void TFPresupuestosABM::AModificarExecute()
{
    const int id = IdActual();
    if (id <= 0) return;
    // Noted before the dialog opens because refreshing the list can move the current row; it is
    // restored after the refresh, and the success message waits until then.
    GuardarPosicion(DBSG);
    TFPresupuestoABM d(this);
    try {
        d.Inicializar(TModoPresupuestoABM::Modificacion, id);
    } catch (const EZupel &e) {
        MensajeAdvertencia(e.Mensaje());
        return;
    }
    const bool ok = d.exec() == QDialog::Accepted;
    if (ok) AProcesarExecute();
    RestaurarPosicion(DBSG);
    if (ok) MensajeInformacion(QStringLiteral("Se modificó correctamente el Presupuesto."));
}

void TFPresupuestosABM::AVerDetallesExecute()
{
    const int id = IdActual();
    if (id <= 0) return;
    TFPresupuestoABM d(this);
    try {
        // The quote may have been deleted since the list was read; the EZupel raised then is shown
        // and the dialog never opens.
        d.Inicializar(TModoPresupuestoABM::Detalle, id);
    } catch (const EZupel &e) {
        MensajeAdvertencia(e.Mensaje());
        return;
    }
    d.exec();
}

void TFPresupuestosABM::AEliminarExecute()
{
    const int id = IdActual();
    if (id <= 0 || Sesion::ModoLectura) return;
    if (!Confirmar(R::PreguntaEliminar(ValorActual(QStringLiteral("Nombre")).toString()))) return;
    // The list is refreshed whatever the outcome, so after a failed deletion it still shows what
    // is stored.
    Guardado::Guardar([id] { R::Eliminar(id); });
    AProcesarExecute();
}
