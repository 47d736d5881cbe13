// Every window the main window opens by name, of every subsystem, walked
// with records to act on, on the read-only secondary and on the primary: on
// the secondary no enabled action or button of a window writes, on either no
// entry whose caption names a write leaves undeclared whether it writes (so
// the walk cannot pass by an entry nobody marked), and no entry that only
// reads or prints is held off as a write. The same walk on the screen of a
// common laptop (1366x768) reads every grid of every page: no column title
// is cut or is a bare column name of the database, and no dialog's title is
// cut in its title bar or heading; no cell shows an amount unformatted
// (the agency reads "1.234,56"), and no date box abbreviates its date. And
// every box a user types text into has been given the most it takes (the
// length of the column it writes, or none on purpose), so no window stores a
// text its column cannot hold.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "PantallaPortatil.h"
#include "FixturaAlquileres.h"
#include "FixturaCicloContrato.h"
#include "VentanasRegistradas.h"
#include "../collections/FixturaCobranzas.h"
#include "../condominiums/FixturaConsorcios.h"
#include "../sales_cash/FixturaVentas.h"
#include "clients/windows/CampoPersona.h"
#include "clients/windows/RegistroClientes.h"
#include "collections/rules/DialogosCobranzas.h"
#include "ledger/rules/MovimientoABM.h"
#include "collections/windows/RegistroCobranzas.h"
#include "condominiums/rules/Dialogos.h"
#include "condominiums/rules/LiquidacionConsorcioABM.h"
#include "condominiums/windows/RegistroConsorcios.h"
#include "owners/rules/DialogosPropietarios.h"
#include "owners/rules/FacturacionPropietarios.h"
#include "owners/windows/RegistroPropietarios.h"
#include "contracts/windows/AlquilerTemporalABM.h"
#include "contracts/windows/RegistroContratos.h"
#include "sales_cash/rules/Dialogos.h"
#include "sales_cash/windows/RegistroVentasCaja.h"
#include "contracts/windows/ReservaDeAlquilerABM.h"
#include "db/EstadoConexion.h"
#include "session/Globales.h"
#include "widgets/Acciones.h"
#include "widgets/EtiquetaEnlace.h"
#include "widgets/Escritura.h"
#include "widgets/LargoTexto.h"
#include "widgets/Teclado.h"
#include "widgets/Mensajes.h"
#include "widgets/ZupelFloatEdit.h"
#include "widgets/ZupelLabelButton.h"
#include "windows/ModuleMain.h"
#include "contracts/rules/Dialogos.h"
#include "ledger/rules/DialogosCaja.h"
#include "ledger/rules/EntradaSalida.h"
#include "windows/RegistroVentanas.h"
#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QFormLayout>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleOptionHeader>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>

namespace {
using VentanasRegistradas::TMensajesMudos;

// Captions of entries that change records.
const QRegularExpression PareceEscribir(
    QStringLiteral("\\b(Agregar|Nuev[oa]|Modificar|Eliminar|Borrar|Quitar|Aceptar|Guardar|Grabar|Anular|Cancelar\\s+\\w|"
                   "Confirmar|Finalizar|Cobrar|Pagar|Asentar|Registrar|Renovar|Rescindir|Renegociar|Publicar|Ingreso|"
                   "Archivar|Desarchivar|Generar|Ocupar|Asignar|Derivar|Devolver|Marcar|Desmarcar|Cambiar|Aplicar|Ajustar|Ajuste masivo|"
                   "Importar|Desactivar|Activar|Reabrir|Crear|Reservar|Alquilar|Vender|Sincronizar|Subir|Completar)"),
    QRegularExpression::CaseInsensitiveOption);

// Captions of entries that only show or print what is stored.
const QRegularExpression PareceLeer(QStringLiteral("^(Re-?Imprimir|Imprimir|Vista Previa|Ver\\b|Detalles?\\b)"),
                                    QRegularExpression::CaseInsensitiveOption);

QString Texto(const QObject *o)
{
    QString t;
    if (auto *a = qobject_cast<const QAction *>(o)) t = a->text();
    else if (auto *b = qobject_cast<const QAbstractButton *>(o)) t = b->text();
    else if (auto *l = qobject_cast<const QLabel *>(o)) t = l->text();
    return t.remove(u'&').simplified();
}

// What an entry declared; a button that runs an action says what its action says.
std::optional<bool> Declarado(const QObject *o)
{
    if (const auto d = Escritura::Declarado(o)) return d;
    if (auto *b = qobject_cast<const TBotonAccion *>(o)) return Escritura::Declarado(b->Accion());
    if (auto *b = qobject_cast<const QToolButton *>(o); b && b->defaultAction()) return Escritura::Declarado(b->defaultAction());
    return std::nullopt;
}

// The entries of a window a user can reach: its actions (those of its
// widgets too) and its buttons and clickable labels.
QList<QObject *> Entradas(QWidget *ventana)
{
    QList<QObject *> r;
    QList<QWidget *> widgets = ventana->findChildren<QWidget *>();
    widgets.prepend(ventana);
    const QList<QAction *> propias = ventana->findChildren<QAction *>();
    QSet<QAction *> acciones(propias.cbegin(), propias.cend());
    for (QWidget *w : widgets)
        for (QAction *a : w->actions()) acciones.insert(a);
    for (QAction *a : acciones)
        if (!a->isSeparator() && !a->menu() && a->isVisible() && a->isEnabled() && !Texto(a).isEmpty()) r << a;
    for (QWidget *w : widgets) {
        const bool entrada = qobject_cast<QPushButton *>(w) || qobject_cast<QToolButton *>(w) || qobject_cast<TEtiquetaEnlace *>(w)
                             || qobject_cast<TZupelLabelButton *>(w);
        if (entrada && w->isEnabled() && !w->isHidden() && !Texto(w).isEmpty()) r << w;
    }
    return r;
}

// Every action and button of a window, enabled or not.
QList<QObject *> Todas(QWidget *ventana)
{
    QList<QObject *> r;
    for (QAction *a : ventana->findChildren<QAction *>()) r << a;
    for (QAbstractButton *b : ventana->findChildren<QAbstractButton *>()) r << b;
    return r;
}

QStringList Faltas(const QString &nombre, QWidget *ventana)
{
    QStringList r;
    for (QObject *o : Todas(ventana))
        if (Declarado(o) == true && PareceLeer.match(Texto(o)).hasMatch())
            r << nombre + QStringLiteral(": «") + Texto(o) + QStringLiteral("» solo muestra o imprime y está declarada como escritura");
    for (QObject *o : Entradas(ventana)) {
        const auto d = Declarado(o);
        const QString texto = Texto(o);
        if (Sesion::ModoLectura && d == true) r << nombre + QStringLiteral(": «") + texto + QStringLiteral("» escribe y está habilitada");
        else if (!d && PareceEscribir.match(texto).hasMatch())
            r << nombre + QStringLiteral(": «") + texto + QStringLiteral("» no declara si escribe");
    }
    return r;
}

// What the walk looks at in each window it opens: the name it reports under
// and the window; the faults found.
using TRevision = std::function<QStringList(const QString &nombre, QWidget *ventana)>;

// Looks at each modal dialog once it has opened, then closes it.
class TRevisor : public QObject {
public:
    QString nombre;
    QStringList faltas;
    explicit TRevisor(TRevision revisar) : m_revisar(std::move(revisar)) { qApp->installEventFilter(this); }
    ~TRevisor() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        auto *d = qobject_cast<QDialog *>(o);
        if (e->type() == QEvent::Show && d && d->isWindow() && !m_vistos.contains(d)) {
            m_vistos << d;
            QPointer<QDialog> p(d);
            QTimer::singleShot(0, this, [this, p] {
                if (!p) return;
                faltas << m_revisar(nombre + QStringLiteral(" (") + p->metaObject()->className() + u')', p);
                m_vistos.removeAll(p.data());
                if (p) p->done(QDialog::Rejected); // without the question about changes a look may have made
            });
        }
        return false;
    }

private:
    TRevision m_revisar;
    QList<QDialog *> m_vistos;
};

// ---- Grids and titles as a newcomer reads them.

// A title that is a bare column name: one word starting in lower case
// ("fecha", "saldoalafecha", "idPersona"), or one with an underscore.
bool EsNombreDeColumna(const QString &titulo)
{
    static const QRegularExpression columna(QStringLiteral("^(?:[a-z][A-Za-z0-9]*|\\w*_\\w*)$"));
    return columna.match(titulo).hasMatch();
}

// An amount shown as the engine stores it rather than as "1.234,56".
const QRegularExpression ImporteSinFormato(QStringLiteral("^-?\\d+\\.\\d+$"));

// Whether a header paints the section's title whole: the title's widest
// line fits where the style puts the label (the section less its margins
// and sort mark), in the header's font.
bool TituloEntero(const QHeaderView *h, int c, const QString &titulo)
{
    QStyleOptionHeader o;
    o.initFrom(h);
    o.state |= QStyle::State_Horizontal;
    o.rect = QRect(0, 0, h->sectionSize(c), h->height());
    o.section = c;
    o.text = titulo;
    if (h->isSortIndicatorShown() && h->sortIndicatorSection() == c) o.sortIndicator = QStyleOptionHeader::SortDown;
    const QRect etiqueta = h->style()->subElementRect(QStyle::SE_HeaderLabel, &o, h);
    int ancho = 0;
    for (const QString &linea : titulo.split(u'\n')) ancho = std::max(ancho, h->fontMetrics().horizontalAdvance(linea));
    return ancho <= etiqueta.width();
}

// The column titles of the grids shown now.
QStringList FaltasDeGrillas(const QString &nombre, QWidget *ventana)
{
    QStringList r;
    for (QHeaderView *h : ventana->findChildren<QHeaderView *>()) {
        if (h->orientation() != Qt::Horizontal || !h->isVisible() || !h->model()) continue;
        for (int c = 0; c < h->count(); ++c) {
            if (h->isSectionHidden(c)) continue;
            const QString titulo = h->model()->headerData(c, Qt::Horizontal).toString();
            if (titulo.trimmed().isEmpty()) continue;
            if (EsNombreDeColumna(titulo.trimmed())) r << nombre + QStringLiteral(": columna «") + titulo + QStringLiteral("» con el nombre de la base");
            else if (!TituloEntero(h, c, titulo)) r << nombre + QStringLiteral(": título de columna cortado «") + titulo + u'»';
            for (int f = 0; f < std::min(h->model()->rowCount(), 5); ++f) {
                const QString texto = h->model()->data(h->model()->index(f, c)).toString();
                if (ImporteSinFormato.match(texto).hasMatch())
                    r << nombre + QStringLiteral(": la columna «%1» muestra «%2» sin formato").arg(titulo, texto);
            }
        }
    }
    return r;
}

// Every page of every tab of the window, in turn, with its grids.
QStringList FaltasDeTablas(const QString &nombre, QWidget *ventana)
{
    QStringList r = FaltasDeGrillas(nombre, ventana);
    for (QTabWidget *t : ventana->findChildren<QTabWidget *>()) {
        if (!t->isVisible()) continue;
        const int actual = t->currentIndex();
        for (int i = 0; i < t->count(); ++i) {
            if (i == actual || !t->isTabVisible(i) || !t->isTabEnabled(i)) continue;
            t->setCurrentIndex(i);
            QCoreApplication::processEvents();
            r << FaltasDeGrillas(nombre + QStringLiteral(" / ") + t->tabText(i), t->widget(i));
        }
        t->setCurrentIndex(actual);
    }
    r.removeDuplicates();
    return r;
}

// Every date box shows its date as the agency writes it, day, month and
// year whole ("21/06/2024", not the locale's "21/6/24").
QStringList FaltasDeFechas(const QString &nombre, QWidget *ventana)
{
    QStringList r;
    for (const QDateEdit *f : ventana->findChildren<QDateEdit *>())
        if (!(f->displayedSections() & QDateTimeEdit::TimeSections_Mask) && f->displayFormat() != QStringLiteral("dd/MM/yyyy"))
            r << nombre + QStringLiteral(": caja de fecha «%1» con formato %2").arg(f->text(), f->displayFormat());
    return r;
}

// A dialog's title bar (the window's title beside its picture and its three
// buttons) and its heading show their titles whole.
QStringList FaltasDeTitulos(const QString &nombre, QWidget *ventana)
{
    QStringList r;
    if (!ventana->isWindow()) return r;
    QFont negrita = QApplication::font();
    negrita.setBold(true);
    const QString titulo = ventana->windowTitle();
    if (QFontMetrics(negrita).horizontalAdvance(titulo) + 140 > ventana->frameGeometry().width())
        r << nombre + QStringLiteral(": título de la ventana cortado «") + titulo + QStringLiteral("» en %1 px").arg(ventana->width());
    if (const auto *encabezado = ventana->findChild<QLabel *>(QStringLiteral("Panel3"));
        encabezado && encabezado->isVisible() && encabezado->width() < encabezado->sizeHint().width())
        r << nombre + QStringLiteral(": encabezado cortado «") + encabezado->text() + u'»';
    return r;
}

// ---- Text boxes.

// Shown with its window: neither it nor a part of the window that holds it
// was hidden (a page of a tab widget counts as shown).
bool SeMuestra(const QWidget *w, const QWidget *ventana)
{
    for (; w && w != ventana; w = w->parentWidget())
        if (w->isHidden() && !qobject_cast<const QStackedWidget *>(w->parentWidget())) return false;
    return true;
}

QString Rotulo(const QWidget *w)
{
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (auto *f = qobject_cast<const QFormLayout *>(p->layout()))
            if (auto *l = qobject_cast<const QLabel *>(f->labelForField(const_cast<QWidget *>(w)))) return l->text();
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// The boxes a user types free text into: not a number, a time or a secret,
// not part of a list or a date, not only shown.
QStringList FaltasDeTextos(const QString &nombre, QWidget *ventana)
{
    QStringList r;
    for (QWidget *w : ventana->findChildren<QWidget *>()) {
        auto *e = qobject_cast<QLineEdit *>(w);
        auto *m = qobject_cast<QPlainTextEdit *>(w);
        if ((!e && !m) || !w->isEnabled() || !SeMuestra(w, ventana)) continue;
        if (m && m->isReadOnly()) continue;
        if (e && (e->isReadOnly() || !e->inputMask().isEmpty() || e->validator() || e->echoMode() != QLineEdit::Normal
                  || qobject_cast<TFloatEdit *>(e) || Teclado::FiltroDe(e) != Teclado::TFiltro::Tab || qobject_cast<QAbstractSpinBox *>(e->parentWidget())
                  || qobject_cast<QComboBox *>(e->parentWidget())))
            continue;
        if (LargoDeTexto(w) < 0) r << nombre + QStringLiteral(": la caja «%1» no tiene un largo máximo").arg(Rotulo(w));
    }
    return r;
}
}

class TstSoloLecturaVentanas : public QObject {
    Q_OBJECT
    std::unique_ptr<TBaseDePrueba> m_base;
    // The dialogs opened again on the records below (in modification or
    // detail mode), each as many times as it has starts.
    QMap<QString, QList<std::function<void(QWidget *padre)>>> m_inicios;

    template <class Id, class Inicio> void Abrir(const Id &id, Inicio inicio)
    {
        m_inicios[id.Clase()] << [id, inicio](QWidget *padre) { RegistroVentanas::AbrirDialogo(id, padre, inicio); };
    }

    // The money windows' records: a contract with a payment paid in part and
    // a payment on account of it, a tenant account movement, its owner paid
    // today and invoiced, a settlement of that owner, and a condominium with a
    // posted settlement charging its unit.
    void RegistrosDeDinero(int contrato)
    {
        using namespace FixturaCobranzas;
        const int cobro = FixturaAlquiler::Contrato();
        const int inquilino = Escalar(QStringLiteral("SELECT idInquilino FROM Alquileres WHERE idAlquiler = :a"),
                                      {{QStringLiteral("a"), cobro}}).toInt();
        const int duenio = Propietario(cobro);
        const int pagoProp = Insertar(QStringLiteral("INSERT INTO PagosAlquilerPropEnc (fecha, idPropietario, idMoneda, honorariosInmo, "
                                                     "total, mesPagado, anioPagado, idEmpresa) VALUES (:f, :p, 1, 150, 1000, 1, 2024, 1) "
                                                     "RETURNING idPago"),
                                      {{QStringLiteral("f"), QDate::currentDate()}, {QStringLiteral("p"), duenio}});
        const int pago = Pago(cobro, {{QStringLiteral("NroPago"), 1}, {QStringLiteral("NroMesPagado"), 1}, {QStringLiteral("AnioPagado"), 2024},
                                      {QStringLiteral("total"), QStringLiteral("1000")}, {QStringLiteral("aCuenta"), QStringLiteral("600")},
                                      {QStringLiteral("idMoneda"), 1}});
        Pago(cobro, {{QStringLiteral("NroPago"), 2}, {QStringLiteral("NroMesPagado"), 2}, {QStringLiteral("AnioPagado"), 2024},
                     {QStringLiteral("total"), QStringLiteral("1000")}, {QStringLiteral("aCuenta"), QStringLiteral("1000")},
                     {QStringLiteral("idMoneda"), 1}, {QStringLiteral("idPagoApropietario"), pagoProp}});
        PagoACuenta(pago, QStringLiteral("200"), QStringLiteral("0"));
        MovimientoABM::TDatosMovimiento movimiento;
        movimiento.idPersona = inquilino;
        movimiento.idAlquiler = cobro;
        movimiento.concepto = QStringLiteral("Saldo a favor");
        movimiento.monto = Currency::FromInt(500);
        movimiento.fecha = QDate::currentDate();
        MovimientoABM::Guardar(movimiento);
        Insertar(QStringLiteral("INSERT INTO LiquidacionesPropietarios (idPropietario, fecha, mesLiquidado, anioLiquidado, total, idEmpresa) "
                                "VALUES (:p, :f, 1, 2024, 1000, 1) RETURNING idLiquidacion"),
                 {{QStringLiteral("p"), duenio}, {QStringLiteral("f"), QDate::currentDate()}});
        FacturacionPropietarios::TNuevaFactura factura;
        factura.fecha = QDate::currentDate();
        factura.idPropietario = duenio;
        factura.idInmueble = FixturaCiclo::InmuebleDe(cobro);
        factura.idMoneda = 1;
        factura.nroComprobante = 1;
        factura.pagos = {pagoProp};
        FacturacionPropietarios::Guardar(factura);
        Abrir(DialogosPosteriores::PagosAlquiler, TInicioPagosAlquiler{.idAlquiler = cobro});
        Abrir(DialogosCobranzas::PagoAlquilerABM, TInicioPagoAlquilerABM{.modo = TModoPagoAlquilerABM::Alta, .idAlquiler = cobro});
        Abrir(DialogosCobranzas::PagoAlquilerABM, TInicioPagoAlquilerABM{.modo = TModoPagoAlquilerABM::Detalle, .idPago = pago, .idAlquiler = cobro});
        Abrir(DialogosCobranzas::PagosACuenta, TInicioPagosACuenta{.idAlquiler = cobro, .idPago = pago});
        Abrir(DialogosCobranzas::GeneradorDePagos, TInicioGeneradorDePagos{.idAlquiler = contrato});
        Abrir(DialogosCobranzas::CtaCteInquilino, TInicioCtaCteInquilino{.idPersona = inquilino});
        Abrir(DialogosCobranzas::ConceptosProgramadosParaInquilino, TInicioConceptosProgramadosParaInquilino{.idAlquiler = cobro});
        Abrir(DialogosPropietarios::ConceptosProgramadosParaPropietario, TInicioConceptosProgramadosParaPropietario{.idAlquiler = cobro});
        Abrir(DialogosPropietarios::PagoAPropietarioABM, TInicioPagoAPropietarioABM{.modo = TModoPagoAPropietarioABM::Detalle, .idPago = pagoProp});
        Abrir(DialogosPropietarios::LiquidacionPropABM, TInicioLiquidacionPropABM{.modo = TModoLiquidacionPropABM::Alta, .idPropietario = duenio});
        Abrir(DialogosPropietarios::FacturacionPropietarioABM, TInicioFacturacionPropietarioABM{.modo = TModoFacturacionPropietarioABM::Alta, .idPropietario = duenio});
        Abrir(DialogosPropietarios::ActualizarComision, TInicioActualizarComision{.idAlquiler = cobro});
        Abrir(DialogosCobranzas::GastoDeAlquilerABM, TInicioGastoDeAlquilerABM{.modo = u'M', .descripcion = QStringLiteral("Expensas"),
                                                                               .monto = Currency::FromInt(100), .idAlquiler = cobro});
        ConceptosProgramados::TDatosConcepto concepto;
        concepto.descripcion = QStringLiteral("Expensas");
        concepto.monto = Currency::FromInt(100);
        concepto.anio = 2024;
        Abrir(DialogosCobranzas::ConceptoProgramadoABM, TInicioConceptoProgramadoABM{.modo = TModoConceptoProgramadoABM::Modificacion, .idAlquiler = cobro, .datos = concepto});
        Abrir(DialogosPropietarios::AlarmasDeLiquidacion, TInicioAlarmasDeLiquidacion{.idPropietario = duenio, .nombre = QStringLiteral("Dueño")});
        Abrir(DialogosPropietarios::DetalleDuedaPropietario,
              TInicioDetalleDuedaPropietario{.idPropietario = duenio, .nombre = QStringLiteral("Dueño"), .idAlquiler = cobro});

        const int consorcio = FixturaConsorcio::Consorcio(QStringLiteral("Torre"));
        const int unidad = FixturaConsorcio::Unidad(consorcio, 1, FixturaConsorcio::Persona(QStringLiteral("Dueño de la UF")));
        FixturaConsorcio::Gasto(consorcio, QStringLiteral("Limpieza"), QStringLiteral("1000"));
        LiquidacionConsorcioABM::TLiquidacion l = LiquidacionConsorcioABM::Generar(
            {consorcio, QDate(2024, 5, 31), QDate(2024, 5, 1), QDate(2024, 5, 31), 6, 2024, QDate(2024, 6, 10), {}});
        const int liquidacion = LiquidacionConsorcioABM::Asentar(l);
        Abrir(DialogosConsorcios::NuevaLiquidacionConsorcio, TInicioConsorcio{consorcio});
        Abrir(DialogosConsorcios::MovimientosUFABM, TInicioUnidadFuncional{unidad});
        Abrir(DialogosConsorcios::LiquidacionConsorcioABM, TInicioLiquidacionConsorcio{liquidacion});
    }

    // A sale reservation and a sale with an instalment, each of its own property.
    void RegistrosDeVentas()
    {
        using namespace FixturaVentas;
        using FormaDePagoVentaABM::TPlan;
        auto plan = FormaDePagoVentaABM::NuevoPlan(TPlan::Reserva);
        plan->Agregar(FormaDePagoVentaABM::Fila(TPlan::Reserva, Item(QStringLiteral("Anticipo"), QStringLiteral("5000")), TModoFormaDePagoVentaABM::Alta));
        const int reserva = ReservaDeVentaABM::Guardar(TModoReservaDeVentaABM::Alta, DatosReserva(Inmueble(1)), *plan);
        const int venta = Venta(Inmueble(1), {QStringLiteral("100")});
        Abrir(DialogosVentas::ReservaDeVentaABM, TInicioReservaDeVentaABM{.modo = TModoReservaDeVentaABM::Modificacion, .idReserva = reserva});
        Abrir(DialogosVentas::VentaABM, TInicioVentaABM{.modo = TModoVentaABM::Modificacion, .idVenta = venta});
        Abrir(DialogosVentas::SeguimientoDePagosVenta, TInicioSeguimientoDePagosVenta{.idVenta = venta});
    }

private slots:
    void initTestCase()
    {
        m_base = std::make_unique<TBaseDePrueba>();
        VentanasRegistradas::Registrar();
        // A contract with an alarm, a person with a follow-up, a reservation
        // and a temporary rental, so every list has a row to act on.
        const int contrato = FixturaAlquiler::Contrato();
        const int inmueble = FixturaCiclo::InmuebleDe(contrato);
        FixturaCiclo::Alarma(contrato, FixturaCiclo::TipoAlarma(QStringLiteral("Aviso")), QStringLiteral("Llamar"), true);
        const int persona = FixturaAlquiler::Persona(QStringLiteral("Ana"));
        TConsulta(QStringLiteral("INSERT INTO SeguimientosDePersona (idPersona, fecha, detalle, idEstado, idUsuario, idEmpresa) "
                                 "VALUES (:p, :f, 'llamó', 1, 1, 1)"))
            .Bind(QStringLiteral("p"), persona).Bind(QStringLiteral("f"), QDate::currentDate()).Exec();
        const int reserva = VentanasRegistradas::ReservaYTemporal(persona, persona, QStringLiteral("Mitre 50"), QStringLiteral("100"),
                                                                  QStringLiteral("1500"));
        QVERIFY(reserva > 0);
        const auto abrir = [this](const auto &id, auto inicio) { Abrir(id, inicio); };
        abrir(DialogosContratos::AlquilerABM, TInicioAlquilerABM{.modo = TModoAlquilerABM::Modificacion, .idAlquiler = contrato});
        abrir(DialogosClientes::InmuebleABM, TInicioInmuebleABM{.modo = TModoInmuebleABM::Modificacion, .idInmueble = inmueble});
        abrir(DialogosClientes::PersonaABM, TInicioPersonaABM{.modo = TModoPersonaABM::Modificacion, .idPersona = persona});
        abrir(DialogosContratos::ReservaDeAlquilerABM,
              TInicioReservaDeAlquilerABM{.modo = TModoReservaDeAlquilerABM::Modificacion, .idReserva = reserva});
        abrir(DialogosContratos::HistorialRenegociaciones, TInicioHistorialRenegociaciones{.idAlquiler = contrato});
        abrir(DialogosContratos::TitularidadDeServicios, TInicioContrato{contrato});
        abrir(DialogosContratos::CancelarContrato, TInicioCancelarContrato{.idAlquiler = contrato});
        abrir(DialogosContratos::ModificarDiaVtoContrato, TInicioContrato{contrato});
        abrir(DialogosContratos::AlarmasDeAlquiler, TInicioAlarmasDeAlquiler{.idAlquiler = contrato});
        abrir(DialogosContratos::RescisionesABM, TInicioContrato{contrato});
        // A cash movement of today, so the cash window lists one to act on.
        EntradaSalida::TMovimientoCaja movimiento = EntradaSalida::MovimientoDeImporte(Currency::FromInt(200));
        movimiento.concepto = QStringLiteral("Caja chica");
        const int caja = EntradaSalida::Insertar(movimiento);
        abrir(DialogosCaja::EntradaSalidaABM, TInicioEntradaSalidaABM{.modo = TModoEntradaSalidaABM::Modificacion, .tipo = u'E', .idEntradaSalida = caja});
        RegistrosDeDinero(contrato);
        RegistrosDeVentas();
    }
    void cleanupTestCase()
    {
        Mensajes::Instalar(nullptr);
        QLocale::setDefault(QLocale::c());
        m_base.reset();
    }
    void cleanup() { Sesion::ModoLectura = false; }

    void recorrido_data()
    {
        QTest::addColumn<bool>("lectura");
        QTest::newRow("secundario de solo lectura") << true;
        QTest::newRow("primario") << false;
    }
    void recorrido()
    {
        QFETCH(bool, lectura);
        Sesion::ModoLectura = lectura;
        const QStringList faltas = Recorrer(Faltas);
        for (const QString &f : faltas) qInfo().noquote() << f;
        QVERIFY2(faltas.isEmpty(), "hay entradas que escriben habilitadas o sin declarar (arriba)");
    }

    // On a 1366x768 screen, every grid and every title of every window.
    void tablasYTitulos()
    {
        QStringList faltas = Recorrer([](const QString &nombre, QWidget *v) {
            return FaltasDeTablas(nombre, v) + FaltasDeTitulos(nombre, v) + FaltasDeFechas(nombre, v);
        });
        for (const QString &f : std::as_const(faltas)) qInfo().noquote() << f;
        QVERIFY2(faltas.isEmpty(), "hay títulos cortados, con el nombre de la columna, importes sin formato o fechas abreviadas (arriba)");
    }

    // Every text box of every window takes at most what its column holds.
    void textosConLargo()
    {
        const QStringList faltas = Recorrer(FaltasDeTextos);
        for (const QString &f : faltas) qInfo().noquote() << f;
        QVERIFY2(faltas.isEmpty(), "hay cajas de texto sin largo máximo (arriba)");
    }

private:
    // Opens every registered window and dialog, the dialogs also on each of
    // the records above, and looks at each with `revisar`.
    QStringList Recorrer(const TRevision &revisar)
    {
        TFModuleMain principal;
        principal.showMaximized();
        if (!QTest::qWaitForWindowExposed(&principal)) return {QStringLiteral("la ventana principal no se mostró")};
        TRevisor revisor(revisar);
        for (const QString &clase : RegistroVentanas::Clases()) {
            revisor.nombre = clase;
            try {
                RegistroVentanas::Abrir(clase, principal);
            } catch (const std::exception &) { // a window that cannot open writes nothing
            }
            QCoreApplication::processEvents();
            for (QMdiSubWindow *sub : principal.AreaMDI()->subWindowList()) {
                if (QWidget *v = sub->widget()) revisor.faltas << revisar(clase, v);
                sub->close();
            }
            QCoreApplication::processEvents();
        }
        for (const QString &clase : RegistroVentanas::ClasesDeDialogo()) {
            revisor.nombre = clase;
            try {
                RegistroVentanas::AbrirDialogoSinInicio(clase, &principal);
            } catch (const std::exception &) {
            }
            QCoreApplication::processEvents();
            revisor.nombre = clase + QStringLiteral(" con registro");
            for (const auto &inicio : m_inicios.value(clase)) {
                try {
                    inicio(&principal);
                } catch (const std::exception &) {
                }
                QCoreApplication::processEvents();
            }
        }
        return revisor.faltas;
    }
};

namespace {
int CorrerSoloLecturaVentanas(int argc, char *argv[]) { return EjecutarEnPantallaPortatil<TstSoloLecturaVentanas>(argc, argv); }
}
HALVORIN_PRUEBA_PROPIA(CorrerSoloLecturaVentanas)
#include "tst_solo_lectura_ventanas.moc"
