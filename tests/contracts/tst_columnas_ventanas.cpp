// The grids a user meets on a laptop's screen (1366x768), filled with long
// amounts (12.345.678,90 and 123.456.789,00) and long texts: the lists as
// the main window opens them through the window registry, and the editors
// and reports as the registered dialogs. In every grid of every page of
// each window, an amount is read whole (its column is at least as wide as
// the amount's text in the grid's font, the bold of a list's current row
// included) and aligned right, no text is cut while the grid leaves room
// at its right, and no column without a title is left showing nothing (a
// hidden column takes no width). Each grid is read as it opens and again
// once its model is filled anew, as a refresh does.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "PantallaPortatil.h"
#include "FixturaAlquileres.h"
#include "FixturaCicloContrato.h"
#include "VentanasRegistradas.h"
#include "../collections/FixturaCobranzas.h"
#include "../condominiums/FixturaConsorcios.h"
#include "../sales_cash/FixturaVentas.h"
#include "MensajesGuionados.h"
#include "clients/rules/Dialogos.h"
#include "clients/windows/CampoPersona.h"
#include "collections/rules/DialogosCobranzas.h"
#include "collections/windows/DeudaPorAlquiler.h"
#include "collections/windows/PagosACuenta.h"
#include "condominiums/windows/EgresosConsorciosABM.h"
#include "contracts/rules/Dialogos.h"
#include "db/ConsultaLista.h"
#include "owners/rules/DialogosPropietarios.h"
#include "owners/windows/LiquidacionPropABM.h"
#include "sales_cash/rules/Dialogos.h"
#include "session/Globales.h"
#include "widgets/DBSortGrid.h"
#include "widgets/Mensajes.h"
#include "widgets/ZupelFloatEdit.h"
#include "windows/ModuleMain.h"
#include "windows/RegistroVentanas.h"
#include <QAbstractProxyModel>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaMethod>
#include <QPointer>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace {
const QString Largo = QStringLiteral("12345678.90");
const QString MasLargo = QStringLiteral("123456789.00");
const QString Direccion = QStringLiteral("Av. Presidente Figueroa Alcorta 12345 Piso 21 B");

// An amount as the agency reads it.
bool EsImporte(const QString &texto)
{
    static const QRegularExpression importe(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})*,\\d{2}$"));
    return importe.match(texto.trimmed()).hasMatch();
}

// The text a cell paints and its font: a list may paint another text than
// its value, and its current row in bold.
QString TextoPintado(QTableView *g, const QModelIndex &i, QFont *letra)
{
    QStyleOptionViewItem o;
    o.text = i.data(Qt::DisplayRole).toString();
    o.font = g->font();
    if (auto *s = qobject_cast<TDBSortGrid *>(g)) {
        if (s->ColorearCelda) s->ColorearCelda(i, o);
        if (i.row() == s->FilaActual()) o.font.setBold(true);
    }
    *letra = o.font;
    return o.text;
}

int Distancia(QRgb a, QRgb b) { return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)); }

// Where a cell's ink lies in the grid's picture: its first and last columns
// of pixels unlike the cell's own background (-1 when nothing is painted).
std::pair<int, int> Tinta(const QImage &imagen, const QRect &celda)
{
    QHash<QRgb, int> veces;
    for (int y = celda.top(); y <= celda.bottom(); ++y)
        for (int x = celda.left(); x <= celda.right(); ++x) ++veces[imagen.pixel(x, y)];
    QRgb fondo = 0;
    int mas = -1;
    for (auto it = veces.cbegin(); it != veces.cend(); ++it)
        if (it.value() > mas) {
            mas = it.value();
            fondo = it.key();
        }
    int primera = -1, ultima = -1;
    for (int x = celda.left(); x <= celda.right(); ++x)
        for (int y = celda.top(); y <= celda.bottom(); ++y)
            if (Distancia(imagen.pixel(x, y), fondo) > 90) {
                if (primera < 0) primera = x;
                ultima = x;
                break;
            }
    return {primera, ultima};
}

// The faults of one grid as it is shown now.
QStringList FaltasDeGrilla(const QString &nombre, QTableView *g)
{
    QStringList r;
    QAbstractItemModel *m = g->model();
    const QHeaderView *h = g->horizontalHeader();
    const QImage imagen = g->viewport()->grab().toImage();
    const int margen = g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1;
    const int filas = std::min(m->rowCount(), 40);
    // Width the grid leaves blank at the right of its last column.
    const int libre = g->viewport()->width() - h->length();
    for (int c = 0; c < m->columnCount(); ++c) {
        if (h->isSectionHidden(c)) continue;
        const QString titulo = m->headerData(c, Qt::Horizontal).toString().trimmed();
        const QString columna = nombre + QStringLiteral(": columna «%1»").arg(titulo);
        bool importes = false, otros = false, tinta = false;
        for (int f = 0; f < filas; ++f) {
            QFont letra;
            const QString texto = TextoPintado(g, m->index(f, c), &letra).trimmed();
            if (texto.isEmpty()) continue;
            (EsImporte(texto) ? importes : otros) = true;
        }
        for (int f = 0; f < filas; ++f) {
            const QModelIndex i = m->index(f, c);
            const QRect celda = g->visualRect(i);
            const bool vista = imagen.rect().contains(celda) && !celda.isEmpty();
            if (vista && Tinta(imagen, celda).first >= 0) tinta = true;
            QFont letra;
            const QString texto = TextoPintado(g, i, &letra).trimmed();
            if (texto.isEmpty()) continue;
            const int ancho = QFontMetrics(letra).horizontalAdvance(texto);
            // A text is never cut while the grid has room to spare.
            if ((!importes || otros) && libre > 2 && ancho > g->columnWidth(c) - 2 * margen && !i.data(Qt::DecorationRole).isValid())
                r << columna + QStringLiteral(" corta «%1» con %2 px libres a la derecha").arg(texto).arg(libre);
            if (!importes || otros) continue;
            if (ancho > g->columnWidth(c) - (g->showGrid() ? 1 : 0) - 2 * margen) {
                r << columna + QStringLiteral(" corta «%1» (%2 px de texto en %3 px)").arg(texto).arg(ancho).arg(g->columnWidth(c));
                continue;
            }
            if (!vista || ancho + 2 * margen + 8 > celda.width()) continue;
            const auto [primera, ultima] = Tinta(imagen, celda);
            if (primera >= 0 && primera - celda.left() <= celda.right() - ultima)
                r << columna + QStringLiteral(" alinea «%1» a la izquierda").arg(texto);
        }
        // An untitled column of icons may have none to show in the rows at
        // hand; wider than an icon's room, it is a gap.
        bool contenido = false;
        for (int f = 0; f < filas && !contenido; ++f) {
            const QModelIndex i = m->index(f, c);
            contenido = tinta || !i.data().toString().trimmed().isEmpty() || i.data(Qt::DecorationRole).isValid()
                || i.data(Qt::CheckStateRole).isValid();
        }
        // A section with neither title nor anything to show is a blank gap.
        if (titulo.isEmpty() && g->columnWidth(c) > 0 && (filas == 0 || !contenido))
            r << nombre + QStringLiteral(": columna sin título ni contenido de %1 px (la %2)").arg(g->columnWidth(c)).arg(c);
        else if (titulo.isEmpty() && filas > 0 && !tinta && g->columnWidth(c) > g->verticalHeader()->defaultSectionSize() + 8)
            r << nombre + QStringLiteral(": columna sin título vacía de %1 px (la %2)").arg(g->columnWidth(c)).arg(c);
    }
    // The visible sections lie side by side: nothing but them takes width.
    int suma = 0;
    for (int c = 0; c < h->count(); ++c)
        if (!h->isSectionHidden(c)) suma += h->sectionSize(c);
    if (suma != h->length())
        r << nombre + QStringLiteral(": %1 px de cabecera fuera de las columnas visibles").arg(h->length() - suma);
    r.removeDuplicates();
    return r;
}

// Fills the grid again as a refresh does: a list reads its query again,
// any other model resets (the view sees what a reload shows it).
void Rellenar(QTableView *g)
{
    QAbstractItemModel *m = g->model();
    while (auto *p = qobject_cast<QAbstractProxyModel *>(m)) m = p->sourceModel();
    if (auto *c = qobject_cast<TConsultaLista *>(m)) {
        c->Abrir();
        return;
    }
    // The model's own reset signals, as a reload gives them.
    const int base = QAbstractItemModel::staticMetaObject.methodOffset();
    const int antes = QMetaMethod::fromSignal(&QAbstractItemModel::modelAboutToBeReset).methodIndex() - base;
    const int despues = QMetaMethod::fromSignal(&QAbstractItemModel::modelReset).methodIndex() - base;
    QVERIFY2(antes >= 0 && despues >= 0, "sin señales de reinicio");
    void *nada[] = {nullptr, nullptr};
    QMetaObject::activate(m, &QAbstractItemModel::staticMetaObject, antes, nada);
    QMetaObject::activate(m, &QAbstractItemModel::staticMetaObject, despues, nada);
}

// Every grid shown in the window, on every page of its tabs, as it opens
// and once filled again.
QStringList Faltas(const QString &nombre, QWidget *ventana)
{
    QStringList r;
    const auto grillas = [&](const QString &donde) {
        for (int vuelta = 0; vuelta < 3; ++vuelta) QCoreApplication::processEvents();
        for (QTableView *g : ventana->findChildren<QTableView *>())
            if (g->isVisible() && g->horizontalHeader()->isVisible() && g->model()) r << FaltasDeGrilla(donde, g);
        for (QTableView *g : ventana->findChildren<QTableView *>())
            if (g->isVisible() && g->horizontalHeader()->isVisible() && g->model()) Rellenar(g);
        for (int vuelta = 0; vuelta < 3; ++vuelta) QCoreApplication::processEvents();
        for (QTableView *g : ventana->findChildren<QTableView *>())
            if (g->isVisible() && g->horizontalHeader()->isVisible() && g->model()) r << FaltasDeGrilla(donde + QStringLiteral(" (rellena)"), g);
    };
    grillas(nombre);
    for (QTabWidget *t : ventana->findChildren<QTabWidget *>()) {
        if (!t->isVisible()) continue;
        const int actual = t->currentIndex();
        for (int i = 0; i < t->count(); ++i) {
            if (i == actual || !t->isTabVisible(i) || !t->isTabEnabled(i)) continue;
            t->setCurrentIndex(i);
            grillas(nombre + QStringLiteral(" / ") + t->tabText(i));
        }
        t->setCurrentIndex(actual);
    }
    r.removeDuplicates();
    return r;
}

// Looks at the first dialog that shows, once its events are processed, and
// closes it.
class TRevisor : public QObject {
public:
    QStringList faltas;
    QString nombre;
    std::function<void(QWidget *)> preparar;
    TRevisor() { qApp->installEventFilter(this); }
    ~TRevisor() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        auto *d = qobject_cast<QDialog *>(o);
        if (e->type() != QEvent::Show || !d || !d->isWindow() || m_visto) return false;
        m_visto = true;
        QPointer<QDialog> p(d);
        QTimer::singleShot(0, this, [this, p] {
            if (!p) return;
            if (preparar) preparar(p);
            faltas << Faltas(nombre, p);
            if (p) p->done(QDialog::Rejected);
        });
        return false;
    }
    bool Visto() const { return m_visto; }

private:
    bool m_visto = false;
};

int Insertar(const QString &sql, const QVariantMap &valores = {}) { return FixturaAlquiler::Insertar(sql, valores); }
void Sql(const QString &sql, const QList<QPair<QString, QVariant>> &valores = {}) { EjecutarSQL(sql, valores); }
}

class TstColumnasVentanas : public QObject {
    Q_OBJECT
    std::unique_ptr<TBaseDePrueba> m_base;
    std::unique_ptr<TFModuleMain> m_principal;
    // How each window of the table opens (a list by its registered name when
    // none is given) and what a user does in it before reading it.
    struct TCaso {
        std::function<void(QWidget *principal)> abrir;
        std::function<void(QWidget *ventana)> preparar;
    };
    QMap<QString, TCaso> m_casos;
    int m_contrato = 0, m_propietario = 0, m_inmueble = 0, m_pago = 0, m_reserva = 0, m_consorcio = 0;

    template <class Id, class Inicio> void Dialogo(const QString &nombre, const Id &id, Inicio inicio,
                                                    std::function<void(QWidget *)> preparar = {})
    {
        m_casos[nombre] = {[id, inicio](QWidget *p) { RegistroVentanas::AbrirDialogo(id, p, inicio); }, std::move(preparar)};
    }

    // A contract on a property of long address, owner and tenant of long
    // names, with long amounts everywhere: rent, an expense, a payment with
    // a payment on account, a fixed expense, a step.
    void Contrato()
    {
        m_contrato = FixturaAlquiler::Contrato({{QStringLiteral("montoAlquiler"), Largo}, {QStringLiteral("fecha"), QDate::currentDate().addMonths(-2)},
                                                {QStringLiteral("fechaPrimerVto"), QDate::currentDate().addMonths(-2)}},
                                               QStringLiteral("DE1"));
        m_inmueble = FixturaCiclo::InmuebleDe(m_contrato);
        m_propietario = FixturaCobranzas::Propietario(m_contrato);
        Sql(QStringLiteral("UPDATE Inmuebles SET direccion = :d WHERE idInmueble = :i"), {{"d", Direccion}, {"i", m_inmueble}});
        Sql(QStringLiteral("UPDATE Personas SET Nombre = 'Bartolomé Fernández de la Cruz Gutiérrez' WHERE idPersona = :p"), {{"p", m_propietario}});
        Sql(QStringLiteral("UPDATE Personas SET Nombre = 'María Eugenia Rodríguez Larreta de Ocampo' "
                           "WHERE idPersona = (SELECT idInquilino FROM Alquileres WHERE idAlquiler = :a)"), {{"a", m_contrato}});
        for (const auto &[operacion, precio] : {std::pair{1, Largo}, std::pair{2, MasLargo}})
            Sql(QStringLiteral("INSERT INTO OperacionesDeInmueble (idInmueble, idOperacion, precio, idMoneda, porcComisionInmo, "
                               "porcComisionFacturable, idEmpresa) VALUES (:i, :o, :p, 1, 10, 8, 1)"),
                {{"i", m_inmueble}, {"o", operacion}, {"p", precio}});
        Insertar(QStringLiteral("INSERT INTO GastosNuevoAlquiler (idAlquiler, idTipoGastoContrato, descripcion, monto, montoPagado, "
                                "cobrarEnNroPago, idEmpresa) VALUES (:a, 1, 'Sellado del contrato de locación', :m, :p, 1, 1) "
                                "RETURNING idGasto"),
                 {{"a", m_contrato}, {"m", MasLargo}, {"p", Largo}});
        FixturaAlquiler::Ajuste(m_contrato, QStringLiteral("3-12:") + Largo);
        FixturaCobranzas::GastoFijo(m_contrato, QStringLiteral("Expensas ordinarias y extraordinarias del edificio"), Largo);
        m_pago = FixturaCobranzas::Pago(m_contrato, {{"NroPago", 1}, {"NroMesPagado", QDate::currentDate().addMonths(-2).month()},
                                                     {"AnioPagado", QDate::currentDate().addMonths(-2).year()}, {"fecha", QDate::currentDate()},
                                                     {"total", MasLargo}, {"montoAlquiler", Largo}, {"montoAlquilerConDesctos", Largo},
                                                     {"aCuenta", Largo}, {"idMoneda", 1}, {"porcComisionInmo", "10"}});
        FixturaCobranzas::PagoACuenta(m_pago, Largo, QStringLiteral("1234567.89"));
    }

    // A sale whose price and instalments are long amounts.
    int Venta()
    {
        const int vendido = FixturaVentas::Inmueble(1);
        const int venta = FixturaVentas::Venta(vendido, {Largo, MasLargo});
        Sql(QStringLiteral("UPDATE Ventas SET montoTotalVenta = :m, descripcionInternaInmueble = :d WHERE idVenta = :v"),
            {{"m", MasLargo}, {"d", QString(QStringLiteral("( VE1) Departamento En ") + Direccion)}, {"v", venta}});
        return venta;
    }

    // A rental reservation with an expense, and a temporary rental, both saved
    // from their dialogs.
    void ReservaYTemporal()
    {
        const int cliente = FixturaAlquiler::Persona(QStringLiteral("Juan Manuel de la Santísima Trinidad Belgrano"));
        m_reserva = VentanasRegistradas::ReservaYTemporal(m_propietario, cliente, Direccion, Largo, QStringLiteral("123456789"));
        QVERIFY(m_reserva > 0);
        Insertar(QStringLiteral("INSERT INTO ReservasDeAlquilerDet (idReserva, descripcion, monto, idTipoGastoContrato) "
                                "VALUES (:r, 'Honorarios de la inmobiliaria por el contrato', :m, 1) RETURNING idDetalle"),
                 {{"r", m_reserva}, {"m", Largo}});
    }

private slots:
    void initTestCase()
    {
        m_base = std::make_unique<TBaseDePrueba>();
        VentanasRegistradas::Registrar();
        Contrato();
        const int venta = Venta();
        ReservaYTemporal();
        Insertar(QStringLiteral("INSERT INTO Eventos (fecha, hora, descripcion, idEstado, idUsuario, idEmpresa, idInmueble, estado) "
                                "VALUES (:f, '10:30', :d, 1, :u, 1, :i, 'A') RETURNING idEvento"),
                 {{"f", QDate::currentDate()}, {"u", Sesion::UsuarioActual.idUsuario}, {"i", m_inmueble},
                  {"d", QStringLiteral("Visita del tasador al depto. de Figueroa Alcorta")}});
        Insertar(QStringLiteral("INSERT INTO GastosFijosEmpresa (descripcion, monto, periodicidad, diaVto, cancelado, idEmpresa) "
                                "VALUES ('Alquiler de la oficina de la sucursal centro', :m, 1, 10, 0, 1) RETURNING idGastoFijo"),
                 {{"m", Largo}});
        m_consorcio = FixturaConsorcio::Consorcio(QStringLiteral("Torre Figueroa Alcorta"));
        FixturaConsorcio::Gasto(m_consorcio, QStringLiteral("Reparación integral del ascensor principal"), MasLargo, QDate::currentDate());
        m_casos[QStringLiteral("TFEgresosConsorciosABM")] = {[c = m_consorcio](QWidget *p) {
            TFEgresosConsorciosABM::Abrir(p, TModoEgresosConsorciosABM::Modificacion, c);
        }, {}};
        Dialogo(QStringLiteral("TFSeguimientoDePagosVenta"), DialogosVentas::SeguimientoDePagosVenta, TInicioSeguimientoDePagosVenta{.idVenta = venta});
        Dialogo(QStringLiteral("TFReservaDeAlquilerABM"), DialogosContratos::ReservaDeAlquilerABM,
                TInicioReservaDeAlquilerABM{.modo = TModoReservaDeAlquilerABM::Modificacion, .idReserva = m_reserva});
        for (const char *lista : {"TFAlquileres", "TFAlquileresTemporales", "TFVentas", "TFDeudaPorAlquiler", "TFGastosFijosEmpresa",
                                  "TFAgenda", "TFInmueblesABM", "TFDepositosDeAlquiler", "TFReservasDeAlquiler"})
            m_casos[QLatin1String(lista)] = {};
        // The report processed with the owners' debts, then shown without
        // them, as a user ticks and unticks them.
        m_casos[QStringLiteral("TFDeudaPorAlquiler")].preparar = [](QWidget *v) {
            auto *d = qobject_cast<TFDeudaPorAlquiler *>(v);
            QVERIFY(d);
            QCheckBox *propietarios = nullptr;
            for (QCheckBox *c : v->findChildren<QCheckBox *>())
                if (c->text() == QStringLiteral("Incluir deudas propietarios")) propietarios = c;
            QVERIFY(propietarios && propietarios->isVisibleTo(v));
            propietarios->setChecked(true);
            d->ElegirFiltro = [](const Alquileres::TFiltrosAlquileres &f) { return std::optional(f); };
            {
                TGuion g;
                g.s().Esperar(IServicioMensajes::TTipo::Confirmacion, {}, 1);
                d->AProcesarExecute();
                QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo));
            }
            QVERIFY(d->Grilla->model()->rowCount() > 0);
            propietarios->setChecked(false);
        };
        Dialogo(QStringLiteral("TFInmuebleABM"), DialogosClientes::InmuebleABM,
                TInicioInmuebleABM{.modo = TModoInmuebleABM::Modificacion, .idInmueble = m_inmueble});
        Dialogo(QStringLiteral("TFAlquilerABM"), DialogosContratos::AlquilerABM,
                TInicioAlquilerABM{.modo = TModoAlquilerABM::Modificacion, .idAlquiler = m_contrato});
        Dialogo(QStringLiteral("TFPagoAlquilerABM"), DialogosCobranzas::PagoAlquilerABM,
                TInicioPagoAlquilerABM{.modo = TModoPagoAlquilerABM::Alta, .idAlquiler = m_contrato});
        Dialogo(QStringLiteral("TFPagosACuenta"), DialogosCobranzas::PagosACuenta, TInicioPagosACuenta{.idAlquiler = m_contrato, .idPago = m_pago});
        // A payment without payments on account: its grid shows with the first one.
        const int sinACuenta = FixturaCobranzas::Pago(m_contrato, {{"NroPago", 2}, {"NroMesPagado", QDate::currentDate().addMonths(-1).month()},
                                                                   {"AnioPagado", QDate::currentDate().addMonths(-1).year()}, {"fecha", QDate::currentDate()},
                                                                   {"total", MasLargo}, {"montoAlquiler", Largo}, {"montoAlquilerConDesctos", Largo},
                                                                   {"aCuenta", Largo}, {"idMoneda", 1}, {"porcComisionInmo", "10"}});
        Dialogo(QStringLiteral("TFPagosACuenta primero"), DialogosCobranzas::PagosACuenta, TInicioPagosACuenta{.idAlquiler = m_contrato, .idPago = sinACuenta},
                [](QWidget *v) {
                    auto *d = qobject_cast<TFPagosACuenta *>(v);
                    QVERIFY(d);
                    QVERIFY(!d->Grilla->isVisible());
                    d->BNuevo->click();
                    d->EACuenta->SetImporte(Currency::FromVariant(QStringLiteral("1234.56")));
                    TGuion g;
                    d->BAceptarPago->click();
                    QVERIFY2(g.s().Completo(), qPrintable(g.s().mostrados.join(u'\n')));
                    QVERIFY(d->Grilla->isVisible());
                });
        Dialogo(QStringLiteral("TFDetalleDuedaPropietario"), DialogosPropietarios::DetalleDuedaPropietario,
                TInicioDetalleDuedaPropietario{.idPropietario = m_propietario, .nombre = QStringLiteral("Dueño"), .idAlquiler = m_contrato});
        Dialogo(QStringLiteral("TFLiquidacionPropABM"), DialogosPropietarios::LiquidacionPropABM,
                TInicioLiquidacionPropABM{.modo = TModoLiquidacionPropABM::Alta, .idPropietario = m_propietario},
                [pago = m_pago](QWidget *v) {
                    if (auto *l = qobject_cast<TFLiquidacionPropABM *>(v)) l->AgregarPagoAlquiler(pago);
                });
        Dialogo(QStringLiteral("TFBuscarInmueble"), DialogosClientes::BuscarInmueble, TInicioBuscarInmueble{});
        Dialogo(QStringLiteral("TFPagosAlquiler"), DialogosPosteriores::PagosAlquiler, TInicioPagosAlquiler{.idAlquiler = m_contrato});
    }
    void cleanupTestCase()
    {
        m_principal.reset();
        Mensajes::Instalar(nullptr);
        QLocale::setDefault(QLocale::c());
        m_base.reset();
    }

    void grillas_data()
    {
        QTest::addColumn<QString>("ventana");
        for (const QString &v : m_casos.keys()) QTest::newRow(qPrintable(v)) << v;
    }
    void grillas()
    {
        QFETCH(QString, ventana);
        if (!m_principal) {
            m_principal = std::make_unique<TFModuleMain>();
            m_principal->showMaximized();
            QVERIFY(QTest::qWaitForWindowExposed(m_principal.get()));
        }
        const TCaso caso = m_casos.value(ventana);
        QStringList faltas;
        if (!caso.abrir) {
            RegistroVentanas::Abrir(ventana, *m_principal);
            QCoreApplication::processEvents();
            const QList<QMdiSubWindow *> abiertas = m_principal->AreaMDI()->subWindowList();
            QVERIFY2(!abiertas.isEmpty(), "la lista no se abrió");
            for (QMdiSubWindow *sub : abiertas) {
                if (caso.preparar) caso.preparar(sub->widget());
                faltas << Faltas(ventana, sub->widget());
                sub->close();
            }
        } else {
            TRevisor revisor;
            revisor.nombre = ventana;
            revisor.preparar = caso.preparar;
            caso.abrir(m_principal.get());
            QVERIFY2(revisor.Visto(), "el diálogo no se abrió");
            faltas = revisor.faltas;
        }
        QCoreApplication::processEvents();
        for (const QString &f : std::as_const(faltas)) qInfo().noquote() << f;
        QVERIFY2(faltas.isEmpty(), "hay importes cortados o alineados a la izquierda, o columnas vacías sin título (arriba)");
    }
};

namespace {
int CorrerColumnasVentanas(int argc, char *argv[]) { return EjecutarEnPantallaPortatil<TstColumnasVentanas>(argc, argv); }
}
HALVORIN_PRUEBA_PROPIA(CorrerColumnasVentanas)
#include "tst_columnas_ventanas.moc"
