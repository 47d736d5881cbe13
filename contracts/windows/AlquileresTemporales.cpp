/*
 * Lists temporary rentals in a date window and lets the user create, change, delete and move them
 * through their states. The constructor builds the menu and the cell painting,
 * AConfigurarInformeExecute supplies the query and columns, and AProcesarExecute reloads whenever
 * a date or the active-only box changes. Menu commands on an existing stay, except deletion, go
 * through AbrirEstadia, which opens the edit dialog, reloads after a save and restores the grid
 * position. The rules for states and figures live in the AlquileresTemporales functions; this
 * window only applies them to the selected row.
 */
#include "contracts/windows/AlquileresTemporales.h"
#include "base/Fallos.h"
#include "widgets/Escritura.h"
#include "contracts/rules/AlquilerTemporalABM.h"
#include "contracts/rules/AlquileresTemporales.h"
#include "contracts/windows/AlquilerTemporalABM.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "session/Globales.h"
#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QToolBar>

namespace {

// One picture per state: occupied, finished, cancelled, and reserved for any other.
QIcon IconoEstado(int idEstado)
{
    // Keyed by idEstado: 2 is red, 3 green and 4 blue. An id not in the table, including the 0
    // used for a null state, falls back to yellow.
    static const QHash<int, QColor> colores{{2, QColor(0xD0, 0x30, 0x30)}, {3, QColor(0x30, 0x90, 0x40)}, {4, QColor(0x30, 0x50, 0xC0)}};
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setPen(Qt::black);
    g.setBrush(colores.value(idEstado, QColor(0xE8, 0xC0, 0x20)));
    // With a one pixel pen the outline covers pixels 1 to 14, leaving a clear pixel on each side
    // of the 16 pixel picture.
    g.drawRect(1, 1, 13, 13);
    return QIcon(p);
}
}

TFAlquileresTemporales::TFAlquileresTemporales(QWidget *parent) : TFFormBaseInforme(parent)
{
    setMaximumSize(800, 600);
    CBSoloActivas = new QCheckBox(QStringLiteral("Ver solo reservas activas"), TBBotones);
    CBSoloActivas->setChecked(true);
    if (auto *b = qobject_cast<QHBoxLayout *>(TBBotones->layout())) b->addWidget(CBSoloActivas);
    // The clicked signal comes from the user and not from setChecked, so setting the box in code
    // causes no reload.
    connect(CBSoloActivas, &QCheckBox::clicked, this, [this] { AProcesarExecute(); });
    // Unlike clicked, userDateChanged also fires when code calls setDate, which is why
    // AConfigurarInformeExecute blocks these signals while it sets the default window.
    for (QDateEdit *d : {dtpFechaDesde, dtpFechaHasta})
        connect(d, &QDateEdit::userDateChanged, this, [this] { AProcesarExecute(); });
    // The action belongs to the window, and the handler is tied to the window's lifetime through
    // the receiver argument.
    const auto accion = [this](const QString &texto, auto metodo) {
        auto *a = new QAction(texto, this);
        connect(a, &QAction::triggered, this, metodo);
        return a;
    };
    AModificar = accion(QStringLiteral("Modificar"), [this] { AModificarExecute(); });
    ANuevo = accion(QStringLiteral("Nuevo Alquiler Temporal"), [this] { ANuevoExecute(); });
    AEliminar = accion(QStringLiteral("Eliminar"), [this] { AEliminarExecute(); });
    // The three state changes open the stay in mode C with a preset that prepares the dialog for
    // that step; the change takes effect only if the dialog is accepted.
    AOcupar = accion(QStringLiteral("Indicar ingreso al inmueble ( Ocupar )"), [this] {
        AbrirEstadia(u'C', [](TFAlquilerTemporalABM &d) { d.PrepararOcupar(); }, QStringLiteral("Se ocupó correctamente el alquiler."));
    });
    AFinalizar = accion(QStringLiteral("Finalizar estadía en el inmueble "), [this] {
        AbrirEstadia(u'C', [](TFAlquilerTemporalABM &d) { d.PrepararFinalizar(); },
                     QStringLiteral("Se finalizó correctamente la estadía en el alquiler."));
    });
    ACancelar = accion(QStringLiteral("Cancelar alquiler temporal"), [this] {
        AbrirEstadia(u'C', [](TFAlquilerTemporalABM &d) { d.PrepararCancelar(); }, QStringLiteral("Se canceló correctamente el alquiler temporal."));
    });
    // Services and payments open the ordinary modify mode on their own section. The empty notice
    // means a save is not followed by a message.
    AAgregarServicio = accion(QStringLiteral("Agregar servicio adicional"), [this] {
        AbrirEstadia(u'M', [](TFAlquilerTemporalABM &d) { d.MostrarServicios(); }, QString());
    });
    AAsentarPagos = accion(QStringLiteral("Asentar pagos"), [this] {
        AbrirEstadia(u'M', [](TFAlquilerTemporalABM &d) { d.MostrarPagos(); }, QString());
    });
    Escritura::Marcar({AModificar, ANuevo, AEliminar, AOcupar, AFinalizar, ACancelar, AAgregarServicio, AAsentarPagos});
    // Each insertion goes just before the menu's first existing entry, so the groups appear in the
    // order written here, ahead of the inherited ones. On an empty menu value(0) gives null, and
    // Qt then appends instead.
    QAction *primera = PMGrilla->actions().value(0);
    PMGrilla->insertActions(primera, {AModificar, ANuevo, AEliminar});
    PMGrilla->insertSeparator(primera);
    PMGrilla->insertActions(primera, {AOcupar, AFinalizar, ACancelar});
    PMGrilla->insertSeparator(primera);
    PMGrilla->insertActions(primera, {AAgregarServicio, AAsentarPagos});
    PMGrilla->insertSeparator(primera);
    PMGrilla->setDefaultAction(AModificar);
    // The enabled states are worked out as the menu opens, so they match the row selected at that
    // moment.
    connect(PMGrilla, &QMenu::aboutToShow, this, [this] { AplicarReglaPopup(); });
    auto *barra = new QToolBar(this);
    // The same action object serves toolbar and menu, so enabling or disabling it affects both.
    barra->addAction(ANuevo);
    if (auto *b = qobject_cast<QHBoxLayout *>(TBBotones->layout())) b->insertWidget(0, barra);
    connect(DBSGInforme, &QAbstractItemView::doubleClicked, this, [this] { AModificarExecute(); });
    // The figures are worked out per row in C++ (nights from the dates), the
    // state shows its picture at the left of its cell.
    DBSGInforme->ColorearCelda = [this](const QModelIndex &i, QStyleOptionViewItem &o) {
        // Column names are compared in lower case, and the row below is copied with lower case
        // keys, so the spelling of names in the query does not matter. The copy also lets
        // CalcularFila add its results without touching the model's data.
        const QString campo = qInforme->CampoDeColumna(i.column()).toLower();
        QVariantMap fila;
        const QVariantMap leida = qInforme->Fila(i.row());
        for (auto it = leida.cbegin(); it != leida.cend(); ++it) fila.insert(it.key().toLower(), it.value());
        if (campo == QLatin1String("icono")) {
            o.icon = IconoEstado(NVL(fila.value(QStringLiteral("idestado")), 0).toInt());
            // Qt styles draw the icon only when this feature flag is set. The picture is a square
            // two pixels smaller than the cell's height, 18 pixels in a 20 pixel row.
            o.features |= QStyleOptionViewItem::HasDecoration;
            o.decorationSize = QSize(o.rect.height() - 2, o.rect.height() - 2);
            o.decorationPosition = QStyleOptionViewItem::Left;
            o.text.clear(); // the state is the icon; its number is no text of the list
            return;
        }
        // This function runs for each painted cell, so columns that show a stored value leave here
        // before the row's figures are calculated.
        if (campo != QLatin1String("cantdias") && campo != QLatin1String("total") && campo != QLatin1String("saldo") &&
            campo != QLatin1String("textoestado"))
            return;
        AlquileresTemporales::CalcularFila(fila);
        const QVariant v = fila.value(campo);
        // Nights and state text are shown as they come; total and saldo are formatted as amounts
        // with two decimals.
        o.text = campo == QLatin1String("cantdias") || campo == QLatin1String("textoestado")
                     ? v.toString()
                     : FormatearImporte(Currency::FromVariant(v), 2);
    };
}

void TFAlquileresTemporales::AConfigurarInformeExecute()
{
    setWindowTitle(QStringLiteral("Listado de alquileres temporales"));
    SetTitulo(QStringLiteral("ALQUILERES TEMPORALES"));
    TituloListado = QStringLiteral("Listado de alquileres temporales");
    const auto filtro = AlquileresTemporales::FiltroPorDefecto();
    // Without the blockers each setDate would call AProcesarExecute through userDateChanged. They
    // hold until the end of this method.
    QSignalBlocker b1(dtpFechaDesde), b2(dtpFechaHasta);
    dtpFechaDesde->setDate(filtro.desde);
    dtpFechaHasta->setDate(filtro.hasta);
    qInforme->Plantilla().SetSQL(AlquileresTemporales::SQLListado());
    // A column with no title, zero width and its last flag off, for fields the code needs but the
    // user does not read, such as idEstado, which selects the icon and the menu rules.
    const auto oculta = [](const char *c) { return TColumnaGrilla{QLatin1String(c), QString(), 0, TTipoColumna::Automatico, false}; };
    // cantDias, total and saldo carry no column type because ColorearCelda writes their text;
    // pagado is formatted by its column type. The names icono, cantDias, total, saldo and
    // textoEstado must keep matching those tested there.
    DBSGInforme->SetColumnas({{QStringLiteral("icono"), SinTitulo, 24},
                              {QStringLiteral("idAlquiler"), QStringLiteral("Ref."), 45, TTipoColumna::Entero},
                              {QStringLiteral("textoEstado"), QStringLiteral("Estado"), 130},
                              {QStringLiteral("fechaInicio"), QStringLiteral("Fecha Ingreso"), 80, TTipoColumna::Fecha},
                              {QStringLiteral("fechaFin"), QStringLiteral("Fecha Egreso"), 80, TTipoColumna::Fecha},
                              {QStringLiteral("cantDias"), QStringLiteral("Cant. Días"), 55},
                              {QStringLiteral("codigo"), QStringLiteral("Cod Inmueble"), 70},
                              {QStringLiteral("tipoInmueble"), QStringLiteral("Tipo Inmueble"), 100},
                              {QStringLiteral("direccion"), QStringLiteral("Dirección"), 150},
                              {QStringLiteral("cliente"), QStringLiteral("Cliente"), 140},
                              {QStringLiteral("total"), QStringLiteral("Total"), 80},
                              {QStringLiteral("pagado"), QStringLiteral("Pagado"), 80, TTipoColumna::Importe},
                              {QStringLiteral("saldo"), QStringLiteral("Saldo"), 80},
                              {QStringLiteral("moneda"), QStringLiteral("Moneda"), 70},
                              {QStringLiteral("propietario"), QStringLiteral("Propietario"), 140},
                              oculta("idEstado"), oculta("fechaUltimoEstado"), oculta("precioDia"), oculta("servicios")});
    // Search fields and their descriptions are parallel lists: the fourth field, Pinq.Nombre, is
    // shown as "Inquilino" and is the initial choice. The prefixes are table aliases and must
    // agree with the query in SQLListado.
    CamposBusqueda = {QStringLiteral("I.codigo"), QStringLiteral("I.direccion"), QStringLiteral("TI.Nombre"),
                      QStringLiteral("Pinq.Nombre"), QStringLiteral("PProp.Nombre"), QStringLiteral("A.idAlquiler")};
    DescripcionesBusqueda = {QStringLiteral("Cod. Inmueble"), QStringLiteral("Dirección"), QStringLiteral("Tipo de Inmueble"),
                             QStringLiteral("Inquilino"), QStringLiteral("Propietario"), QStringLiteral("Nro Referencia")};
    CampoBusqueda = QStringLiteral("Pinq.Nombre");
    TB_Imprimir->hide();
    AImprimir->setVisible(false);
    // Stays are charged in their own currencies and their figures are worked
    // out row by row: there is no single total to show under the list.
    PTotales->hide();
}

void TFAlquileresTemporales::AProcesarExecute()
{
    // The base sets its dates before the list has its query.
    if (qInforme->Plantilla().SQL().isEmpty()) return;
    // The parameter is set before the base method so the reload uses the current state of the box.
    qInforme->Plantilla().SetParametro(QStringLiteral("soloActivas"), CBSoloActivas->isChecked() ? 1 : 0);
    TFFormBaseInforme::AProcesarExecute();
}

// Returns 0 when the list is empty or no row is selected; callers take any value not above zero as
// no stay.
int TFAlquileresTemporales::IdActual() const
{
    const int f = DBSGInforme->FilaActual();
    if (qInforme->EstaVacia() || f < 0) return 0;
    return qInforme->Valor(f, QStringLiteral("idAlquiler")).toInt();
}

int TFAlquileresTemporales::EstadoActual() const
{
    // Checking IdActual first ensures there is a valid row before it is read. No selection and a
    // null state both give 0.
    return IdActual() > 0 ? NVL(qInforme->Valor(DBSGInforme->FilaActual(), QStringLiteral("idEstado")), 0).toInt() : 0;
}

void TFAlquileresTemporales::AplicarReglaPopup()
{
    // With nothing selected the rule receives false and 0, so it alone decides what remains
    // possible without a stay.
    const auto a = AlquileresTemporales::Acciones(IdActual() > 0, EstadoActual());
    AModificar->setEnabled(a.modificar);
    AOcupar->setEnabled(a.ocupar);
    AFinalizar->setEnabled(a.finalizar);
    ACancelar->setEnabled(a.cancelar);
    AAgregarServicio->setEnabled(a.agregarServicio);
    AAsentarPagos->setEnabled(a.asentarPagos);
    ANuevo->setEnabled(a.nuevo);
    AEliminar->setEnabled(a.eliminar);
}

// Returns true only when the dialog was accepted, and false without opening it when no stay is
// selected. An empty preset is skipped, as AModificarExecute relies on.
bool TFAlquileresTemporales::AbrirEstadia(QChar modo, const std::function<void(TFAlquilerTemporalABM &)> &preset, const QString &aviso)
{
    const int id = IdActual();
    if (id <= 0) return false;
    GuardarPosicion(DBSGInforme);
    TFAlquilerTemporalABM d(this);
    bool ok = false;
    try {
        d.Inicializar(modo, id);
        // The preset comes after Inicializar because it acts on a dialog that already holds the
        // stay. An EZupel from loading, preset or dialog is shown as a warning and counts as not
        // saved.
        if (preset) preset(d);
        ok = d.exec() == QDialog::Accepted;
    } catch (const EZupel &e) {
        MensajeAdvertencia(e.Mensaje());
    }
    if (ok) AProcesarExecute();
    // Runs after a save, a cancel or an error alike, pairing with GuardarPosicion. It must follow
    // the reload, which would otherwise lose the position again; the notice waits until the list
    // is up to date.
    RestaurarPosicion(DBSGInforme);
    if (ok && !aviso.isEmpty()) MensajeInformacion(aviso);
    return ok;
}

void TFAlquileresTemporales::ANuevoExecute()
{
    TFAlquilerTemporalABM d(this);
    // Mode A with id 0 starts a new stay, so no row needs to be selected and this works on an
    // empty list.
    d.Inicializar(u'A', 0);
    if (d.exec() != QDialog::Accepted) return;
    AProcesarExecute();
    MensajeInformacion(QStringLiteral("Se agregó correctamente la reserva del alquiler temporal."));
}

void TFAlquileresTemporales::AModificarExecute()
{
    AbrirEstadia(u'M', {}, QStringLiteral("Se modificó correctamente el alquiler."));
}

void TFAlquileresTemporales::AEliminarExecute()
{
    const int id = IdActual();
    if (id <= 0) return;
    if (!Confirmar(QStringLiteral("¿ Realmente desea ELIMINAR el alquiler temporal seleccionado ( Se eliminarán los pagos relacionados ) ?")))
        return;
    try {
        AlquilerTemporalABM::Eliminar(id);
    } catch (const EZupel &e) {
        MensajeAdvertencia(FalloDeOperacion(e));
        // A failed deletion leaves the list as it was, with neither a reload nor the success
        // message.
        return;
    }
    AProcesarExecute();
    MensajeInformacion(QStringLiteral("Se eliminó correctamente el alquiler temporal."));
}
