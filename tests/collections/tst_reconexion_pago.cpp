// Money saved through the program's windows while the database fails under
// them. On a real PostgreSQL server reached through a network made to fail
// (the answer to the COMMIT swallowed, the connection dropped just after
// that answer, a network that stops answering at the COMMIT or before the
// save, the session ended on the server, the server restarted): every save
// that takes money in, pays it out or spends a receipt number (tenant and
// owner payments, payments on account of a rent and of a sale, a sale's
// initial payment, a unit's total and partial payments, cash entries,
// account credits, settlements, fee invoices, rental and sale
// reservations, temporary rentals, advances, quotes counted in the cash) is stored once, with the
// receipt number the user is told, and the user is told the truth each
// time (stored, not stored, or not known yet); a retry never stores it
// twice, and no error leaves a window. A window whose save's outcome is not
// known asks before it closes, and the same save typed again in another
// window is found stored rather than stored twice. On the embedded
// database: a file the program may not write is worked read-only, a full
// disk and a database kept busy past the wait are told as such, and the
// retry stores once. Starts its own servers.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "FixturaCobranzas.h"
#include "MensajesGuionados.h"
#include "../support/ProxyPostgres.h"
#include "ServidorPostgres.h"
#include "collections/rules/DialogosCobranzas.h"
#include "../sales_cash/FixturaVentas.h"
#include "../condominiums/FixturaConsorcios.h"
#include "clients/windows/CampoInmueble.h"
#include "clients/windows/CampoPersona.h"
#include "collections/windows/AdelantosAlquiler.h"
#include "collections/windows/CtaCteInquilino.h"
#include "collections/windows/PagosACuenta.h"
#include "condominiums/rules/LiquidacionConsorcioABM.h"
#include "condominiums/windows/MovimientosUFABM.h"
#include "contracts/rules/AlquilerTemporalABM.h"
#include "contracts/windows/AlquilerTemporalABM.h"
#include "contracts/windows/ReservaDeAlquilerABM.h"
#include "collections/windows/ImpresionRecibo.h"
#include "collections/windows/PagoAlquilerABM.h"
#include "collections/windows/RegistroCobranzas.h"
#include "base/Configuracion.h"
#include "db/DM.h"
#include "db/Dialecto.h"
#include "db/EstadoConexion.h"
#include "ledger/rules/EntradaSalida.h"
#include "owners/windows/FacturacionPropietarioABM.h"
#include "owners/windows/LiquidacionPropABM.h"
#include "owners/windows/PagoAPropietarioABM.h"
#include "owners/windows/RegistroPropietarios.h"
#include "sales_cash/rules/SeguimientoDePagosVenta.h"
#include "sales_cash/windows/EntradaSalidaABM.h"
#include "sales_cash/windows/FormaDePagoVentaABM.h"
#include "sales_cash/windows/PresupuestoABM.h"
#include "sales_cash/windows/ReservaDeVentaABM.h"
#include "sales_cash/windows/SeguimientoDePagosVenta.h"
#include "sales_cash/windows/RegistroVentasCaja.h"
#include "session/Globales.h"
#include "widgets/Escritura.h"
#include "widgets/ZupelControles.h"
#include "widgets/ZupelFloatEdit.h"
#include "windows/RegistroVentanas.h"
#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/fsuid.h>
#include <sys/mount.h>
#include <unistd.h>

using namespace FixturaCobranzas;
using TTipo = IServicioMensajes::TTipo;

namespace {
const QString Perdida = QStringLiteral("Se perdió la conexión con el servidor de la base de datos.");
const QString SinServidor = QStringLiteral("Se perdió la conexión con el servidor de la base de datos");
const QString NadaGuardado = QStringLiteral("No se pudo realizar la operación.\rSe perdió la conexión con el servidor de la base de "
                                            "datos. Nada de esta operación quedó guardado: puede intentarla de nuevo");
const QString NoSeSabe = QStringLiteral("Se perdió la conexión con el servidor de la base de datos cuando confirmaba la operación, "
                                        "y no se pudo saber si quedó guardada. Vuelva a intentarla cuando el servidor responda");
const QString YaGuardada = QStringLiteral("Esta operación ya había quedado guardada");
const QString GuardadaAlTerminar = QStringLiteral("La operación quedó guardada, pero se perdió la conexión");

void Usuario()
{
    EjecutarSQL(QStringLiteral("INSERT INTO Usuarios (Nombre, Alias, Password, idGrupo, idEmpresa) VALUES ('Caja', 'caja@inmo.com', '', 1, 1)"));
    UsuarioActual.idUsuario = UsuarioActual.idGrupo = UsuarioActual.idEmpresa = 1;
    UsuarioActual.permiteAlta = UsuarioActual.permiteModificacion = UsuarioActual.permiteBaja = true;
    InicializarGlobales();
}

// The saves of money, each through its own window on data made for it.
enum class TGuardado {
    PagoInquilino,
    EntradaCaja,
    CreditoCuenta,
    Liquidacion,
    PagoACuentaInquilino,
    PagoACuentaVenta,
    PagoInicialVenta,
    PagoPropietario,
    PagoTotalUnidad,
    PagoParcialUnidad,
    FacturaHonorarios,
    ReservaAlquiler,
    ReservaVenta,
    AlquilerTemporal,
    Adelanto,
    Presupuesto
};

const QString PreguntaComprobante = QStringLiteral("Se generó correctamente el pago, desea imprimir un comprobante?");
const QString PreguntaImprimirlo = QStringLiteral("Se generó correctamente el pago, desea imprimirlo?");

// Runs `hacer` on the modal window of type T the next action opens (nothing
// when none opens).
template <class T> void AlAbrirse(std::function<void(T *)> hacer)
{
    QTimer::singleShot(0, [hacer] {
        if (auto *d = qobject_cast<T *>(QApplication::activeModalWidget())) hacer(d);
    });
}

// A click as the user makes it: through the button's signal, where nothing
// the window raises may come out (it would end the program).
void Pulsar(QAbstractButton *b)
{
    try {
        b->click();
    } catch (const std::exception &e) {
        QFAIL(qPrintable(QStringLiteral("un error salió de la ventana: ") + QString::fromUtf8(e.what())));
    }
}
void Pulsar(QAction *a)
{
    try {
        a->trigger();
    } catch (const std::exception &e) {
        QFAIL(qPrintable(QStringLiteral("un error salió de la ventana: ") + QString::fromUtf8(e.what())));
    }
}

// A series' counter as the receipt it last gave ("0003-00001250").
QString Contador(QChar serie)
{
    TConsulta q(QStringLiteral("SELECT sucursal, recibo FROM SeriesRecibos WHERE idEmpresa = 1 AND tipo = :t"));
    q.Bind(QStringLiteral("t"), QString(serie)).Exec();
    if (!q.Next()) return {};
    return QStringLiteral("%1-%2").arg(q.Valor(0).toInt(), 4, 10, QLatin1Char('0')).arg(q.Valor(1).toInt(), 8, 10, QLatin1Char('0'));
}

QString Lista(const QString &sql)
{
    QStringList r;
    TConsulta q(sql);
    q.Exec();
    while (q.Next()) r << q.Valor(0).toString();
    return r.join(QStringLiteral(", "));
}

// One save of money as its window makes it, on data made for it.
class TGuardadoDePrueba {
public:
    virtual ~TGuardadoDePrueba() = default;
    // What the user clicks to save.
    virtual void Aceptar() = 0;
    // The window shows the save stored: closed as saved, or its list shows it.
    virtual bool Guardada() const = 0;
    // The rows the save stores, in its own table.
    virtual int Filas() const = 0;
    // Its receipt numbers as stored, and the one it takes (none: empty).
    virtual QString Recibos() const { return {}; }
    virtual QString Recibo() const { return {}; }
    // The series the receipt comes from: it must have given that one only.
    virtual QChar Serie() const { return {}; }
    // What the user reads once the save is stored, receipts aside.
    virtual void EsperarGuardado(TMensajesGuionados &) const {}
    // The same when the connection dropped just after the COMMIT was
    // answered: a save that reads back what it stored in its own unit (the
    // settlement's invoices, the payments on account of a tenant payment)
    // meets the loss there, and says it is stored.
    virtual void EsperarGuardadoTrasCaida(TMensajesGuionados &g) const { EsperarGuardado(g); }
    // The same after "ya había quedado guardada".
    virtual void EsperarYaGuardado(TMensajesGuionados &g) const { EsperarGuardado(g); }
    // The id the window answers and the one stored (0: not compared).
    virtual int IdRespuesta() const { return 0; }
    virtual int IdGuardado() const { return 0; }
    QStringList impresos; // the receipts the save printed
};

// The tenant series at 0003-00001249 and the owner one at 0001-00000041.
void Series()
{
    EjecutarSQL(QStringLiteral("UPDATE SeriesRecibos SET sucursal = 3, recibo = 1249 WHERE idEmpresa = 1 AND tipo = 'I'"));
    EjecutarSQL(QStringLiteral("UPDATE SeriesRecibos SET sucursal = 1, recibo = 41 WHERE idEmpresa = 1 AND tipo = 'P'"));
    CargarParametros();
}

int ContratoDeMil()
{
    return FixturaAlquiler::Contrato({{QStringLiteral("fecha"), QDate(2024, 1, 1)},
                                      {QStringLiteral("fechaPrimerVto"), QDate(2024, 1, 10)},
                                      {QStringLiteral("montoAlquiler"), QStringLiteral("1000")},
                                      {QStringLiteral("porcMoraDiario"), QStringLiteral("0")}});
}

// A dialog that closes as saved.
template <class T> class TDialogoDePrueba : public TGuardadoDePrueba {
public:
    bool Guardada() const override { return v->result() == QDialog::Accepted; }

protected:
    std::unique_ptr<T> v = std::make_unique<T>();
};

class TPagoInquilinoDePrueba : public TDialogoDePrueba<TFPagoAlquilerABM> {
public:
    TPagoInquilinoDePrueba()
    {
        m_alquiler = ContratoDeMil();
        v->SetImpresor([this](const TDatosRecibo &d, const TAlquiler &, bool) { impresos << d.nroRecibo; });
        v->Inicializar(TModoPagoAlquilerABM::Alta, 0, m_alquiler);
        v->MObs->setPlainText(QStringLiteral("Pagó en efectivo, en la caja"));
    }
    void Aceptar() override { v->AAceptarExecute(); }
    int Filas() const override { return Contar(QStringLiteral("PagosAlquilerEnc"), QStringLiteral("idAlquiler = %1").arg(m_alquiler)); }
    QString Recibos() const override { return Lista(QStringLiteral("SELECT numRecibo FROM PagosAlquilerEnc WHERE idAlquiler = %1").arg(m_alquiler)); }
    QString Recibo() const override { return QStringLiteral("0003-00001250"); }
    QChar Serie() const override { return u'I'; }
    void EsperarGuardado(TMensajesGuionados &g) const override { g.Esperar(TTipo::Confirmacion, TPagoAlquilerABM::PreguntaImprimir, 1); }
    int IdRespuesta() const override { return v->GetIdPago(); }
    int IdGuardado() const override
    {
        return Escalar(QStringLiteral("SELECT idPago FROM PagosAlquilerEnc WHERE idAlquiler = %1").arg(m_alquiler)).toInt();
    }

private:
    int m_alquiler = 0;
};

class TEntradaCajaDePrueba : public TDialogoDePrueba<TFEntradaSalidaABM> {
public:
    TEntradaCajaDePrueba()
    {
        static int n = 0;
        m_concepto = QStringLiteral("Aporte de caja %1").arg(++n);
        v->Inicializar(TModoEntradaSalidaABM::Alta, EntradaSalida::Entrada, -1);
        v->EConcepto->setText(m_concepto);
        v->EMonto->setText(QStringLiteral("350"));
    }
    void Aceptar() override { v->AAceptarExecute(); }
    int Filas() const override { return Contar(QStringLiteral("ENTRADA_SALIDA"), QStringLiteral("Concepto = '%1'").arg(m_concepto)); }
    int IdRespuesta() const override { return v->IdEntradaSalida(); }
    int IdGuardado() const override
    {
        return Escalar(QStringLiteral("SELECT idEntradaSalida FROM ENTRADA_SALIDA WHERE Concepto = '%1'").arg(m_concepto)).toInt();
    }
    TFEntradaSalidaABM &Ventana() { return *v; }

private:
    QString m_concepto;
};

// A credit of 500 on a tenant's account, without a voucher.
class TCreditoCuentaDePrueba : public TDialogoDePrueba<TFMovimientoABM> {
public:
    TCreditoCuentaDePrueba()
    {
        m_persona = FixturaAlquiler::Persona(QStringLiteral("Inquilina"));
        v->Inicializar(TModoMovimientoABM::Alta, 0);
        v->SetPersona(m_persona);
        v->SetDatosMovimiento(MovimientoABM::Credito, QStringLiteral("Saldo a favor"), false, Currency::FromInt(500), QDate::currentDate());
    }
    void Aceptar() override { v->AAceptarExecute(); }
    int Filas() const override { return Contar(QStringLiteral("MovimientosCtaCte"), QStringLiteral("idPersona = %1").arg(m_persona)); }
    int IdRespuesta() const override { return v->Datos().idMovimiento; }
    int IdGuardado() const override
    {
        return Escalar(QStringLiteral("SELECT idMovimiento FROM MovimientosCtaCte WHERE idPersona = %1").arg(m_persona)).toInt();
    }

private:
    int m_persona = 0;
};

// An owner's contract with January's rent of 20,000 collected.
int RentaCobrada(int &propietario)
{
    const int alquiler = FixturaAlquiler::Contrato({{QStringLiteral("montoAlquiler"), QStringLiteral("20000")}});
    propietario = Propietario(alquiler);
    return Pago(alquiler, {{QStringLiteral("NroPago"), 1}, {QStringLiteral("NroMesPagado"), 1}, {QStringLiteral("AnioPagado"), 2024},
                           {QStringLiteral("fecha"), QDate(2024, 1, 10)}, {QStringLiteral("montoAlquiler"), QStringLiteral("20000")},
                           {QStringLiteral("montoAlquilerConDesctos"), QStringLiteral("20000")}, {QStringLiteral("idMoneda"), 1},
                           {QStringLiteral("porcComisionInmo"), QStringLiteral("6")},
                           {QStringLiteral("porcComisionFacturable"), QStringLiteral("5")}, {QStringLiteral("total"), QStringLiteral("20000")}});
}

class TLiquidacionDePrueba : public TDialogoDePrueba<TFLiquidacionPropABM> {
public:
    TLiquidacionDePrueba()
    {
        const int pago = RentaCobrada(m_propietario);
        v->SetHoy(QDate(2024, 2, 5));
        v->Inicializar(TModoLiquidacionPropABM::Alta, 0);
        v->SetPropietario(m_propietario);
        v->SetPeriodo({1, 2024, 0, 0});
        v->AgregarPagoAlquiler(pago);
        v->SetPreguntarImprimirResumen(false);
        QVERIFY(v->GenerarLiquidacion());
    }
    void Aceptar() override { v->AAceptarExecute(); }
    int Filas() const override
    {
        return Contar(QStringLiteral("LiquidacionesPropietarios"), QStringLiteral("idPropietario = %1").arg(m_propietario));
    }
    QString Recibos() const override
    {
        return Lista(QStringLiteral("SELECT E.numRecibo FROM PagosAlquilerPropEnc E JOIN LiquidacionesPropietarios L "
                                    "ON L.idLiquidacion = E.idLiquidacion WHERE L.idPropietario = %1").arg(m_propietario));
    }
    QString Recibo() const override { return QStringLiteral("0001-00000042"); }
    QChar Serie() const override { return u'P'; }
    void EsperarGuardadoTrasCaida(TMensajesGuionados &g) const override { g.Esperar(TTipo::Informacion, GuardadaAlTerminar); }
    int IdRespuesta() const override { return v->GetIdLiquidacion(); }
    int IdGuardado() const override
    {
        return Escalar(QStringLiteral("SELECT idLiquidacion FROM LiquidacionesPropietarios WHERE idPropietario = %1").arg(m_propietario)).toInt();
    }

private:
    int m_propietario = 0;
};

// A payment on account of the 600 a January payment of 1,000 still owes.
class TPagoACuentaInquilinoDePrueba : public TDialogoDePrueba<TFPagosACuenta> {
public:
    TPagoACuentaInquilinoDePrueba()
    {
        const int alquiler = ContratoDeMil();
        m_pago = Pago(alquiler, {{QStringLiteral("NroPago"), 1}, {QStringLiteral("nroMesPagado"), 1}, {QStringLiteral("AnioPagado"), 2024},
                                 {QStringLiteral("fecha"), QDate(2024, 1, 10)}, {QStringLiteral("fechaProxVto"), QDate(2024, 2, 10)},
                                 {QStringLiteral("total"), QStringLiteral("1000")}, {QStringLiteral("aCuenta"), QStringLiteral("400")},
                                 {QStringLiteral("idMoneda"), 1}});
        v->Inicializar(alquiler, m_pago);
        v->ANuevoExecute();
        QCOMPARE(v->EACuenta->Importe(), Currency::FromInt(600));
    }
    void Aceptar() override { Pulsar(v->BAceptarPago); }
    bool Guardada() const override { return !v->PNuevo->isVisibleTo(v.get()) && v->Motor().PagosACuenta().Filas() == 1; }
    int Filas() const override { return Contar(QStringLiteral("PagosACuentaDePagoAlquiler"), QStringLiteral("idPagoAlquiler = %1").arg(m_pago)); }
    QString Recibos() const override
    {
        return Lista(QStringLiteral("SELECT nroRecibo FROM PagosACuentaDePagoAlquiler WHERE idPagoAlquiler = %1").arg(m_pago));
    }
    QString Recibo() const override { return QStringLiteral("0003-00001250"); }
    QChar Serie() const override { return u'I'; }
    void EsperarGuardadoTrasCaida(TMensajesGuionados &g) const override { g.Esperar(TTipo::Informacion, GuardadaAlTerminar); }

private:
    int m_pago = 0;
};

// A sale of one instalment of 1,000 (its property in sale, its buyer).
int Venta()
{
    return FixturaVentas::Venta(FixturaVentas::Inmueble(1), {QStringLiteral("1000")});
}

// A payment on account of the 400 an instalment of 1,000 paid 600 still owes.
class TPagoACuentaVentaDePrueba : public TDialogoDePrueba<TFPagosACuentaVenta> {
public:
    TPagoACuentaVentaDePrueba()
    {
        m_cuota = FixturaVentas::Cuotas(Venta()).at(0);
        FormaDePagoVentaABM::TItemPlan i;
        i.fechaPago = QDate(2025, 1, 5);
        i.pagado = Currency::FromInt(600);
        SeguimientoDePagosVenta::AsentarPago(m_cuota, i, false);
        v->Inicializar(m_cuota, QStringLiteral("Comprador"), QStringLiteral("Lote"));
        v->ANuevoPagoExecute();
        QCOMPARE(v->FEACuenta->Importe(), Currency::FromInt(400));
    }
    void Aceptar() override { Pulsar(v->BAceptarPago); }
    bool Guardada() const override { return v->GBNuevoPago->isHidden() && v->Grilla->rowCount() == 1; }
    int Filas() const override { return Contar(QStringLiteral("PagosACuentaDePagoVenta"), QStringLiteral("idPagoVenta = %1").arg(m_cuota)); }
    void EsperarGuardado(TMensajesGuionados &g) const override { g.Esperar(TTipo::Confirmacion, PreguntaComprobante, 0); }

private:
    int m_cuota = 0;
};

// The initial payment of a sale's only instalment, numbered from the tenant
// series as the agency numbers sale receipts.
class TPagoInicialVentaDePrueba : public TDialogoDePrueba<TFSeguimientoDePagosVenta> {
public:
    TPagoInicialVentaDePrueba()
    {
        Sesion::ParametrosEmpresa.generarNroReciboVentas = true;
        const int venta = Venta();
        m_cuota = FixturaVentas::Cuotas(venta).at(0);
        v->Inicializar(venta);
        v->Grilla->selectRow(0);
    }
    ~TPagoInicialVentaDePrueba() override { Sesion::ParametrosEmpresa.generarNroReciboVentas = false; }
    void Aceptar() override
    {
        AlAbrirse<TFFormaDePagoVentaABM>([](TFFormaDePagoVentaABM *d) { d->AAceptar->trigger(); });
        Pulsar(v->BAsentarPago);
    }
    bool Guardada() const override { return v->Grilla->item(0, 1)->text() == QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")); }
    int Filas() const override
    {
        return Contar(QStringLiteral("FormasDePagoVentas"), QStringLiteral("idFormaDePago = %1 AND fechapago IS NOT NULL").arg(m_cuota));
    }
    QString Recibos() const override
    {
        return Lista(QStringLiteral("SELECT nroRecibo FROM FormasDePagoVentas WHERE idFormaDePago = %1 AND nroRecibo IS NOT NULL").arg(m_cuota));
    }
    QString Recibo() const override { return QStringLiteral("0003-00001250"); }
    QChar Serie() const override { return u'I'; }
    void EsperarGuardado(TMensajesGuionados &g) const override { g.Esperar(TTipo::Confirmacion, PreguntaComprobante, 0); }

private:
    int m_cuota = 0;
};

class TPagoPropietarioDePrueba : public TDialogoDePrueba<TFPagoAPropietarioABM> {
public:
    TPagoPropietarioDePrueba()
    {
        const int pago = RentaCobrada(m_propietario);
        v->SetHoy(QDate(2024, 2, 5));
        v->SetImpresor([this](QWidget *, const TFPagoAPropietarioABM::TPedidoImpresion &) { impresos << v->DBTNumRecibo->text(); });
        v->Inicializar(TModoPagoAPropietarioABM::Alta, 0);
        v->SetPropietario(m_propietario);
        v->AgregarPagoAlquiler(pago);
    }
    void Aceptar() override { v->AAceptarExecute(); }
    int Filas() const override { return Contar(QStringLiteral("PagosAlquilerPropEnc"), QStringLiteral("idPropietario = %1").arg(m_propietario)); }
    QString Recibos() const override
    {
        return Lista(QStringLiteral("SELECT numRecibo FROM PagosAlquilerPropEnc WHERE idPropietario = %1").arg(m_propietario));
    }
    QString Recibo() const override { return QStringLiteral("0001-00000042"); }
    QChar Serie() const override { return u'P'; }
    void EsperarGuardado(TMensajesGuionados &g) const override { g.Esperar(TTipo::Confirmacion, PreguntaImprimirlo, 0); }
    int IdRespuesta() const override { return v->IdPago(); }
    int IdGuardado() const override
    {
        return Escalar(QStringLiteral("SELECT idPago FROM PagosAlquilerPropEnc WHERE idPropietario = %1").arg(m_propietario)).toInt();
    }

private:
    int m_propietario = 0;
};

// A condominium of one unit whose June charge (1,000 of expenses) is owed,
// its receipts numbered from the tenant series.
int CargoDeUnidad(int &movimiento)
{
    Sesion::ParametrosEmpresa.generarNroReciboConsorcios = true;
    Sesion::ParametrosEmpresa.nroReciboPorConsorcio = false;
    static int n = 0;
    const QString nombre = QStringLiteral("Edificio %1").arg(++n);
    const int c = FixturaConsorcio::Consorcio(nombre);
    const int u = FixturaConsorcio::Unidad(c, 1, FixturaConsorcio::Persona(QStringLiteral("Dueño de ") + nombre));
    EjecutarSQL(QStringLiteral("UPDATE CO_UnidadFuncional SET coeficiente = 100 WHERE idUnidadFuncional = :u"), {{QStringLiteral("u"), u}});
    FixturaConsorcio::Gasto(c, QStringLiteral("Limpieza"), QStringLiteral("1000"));
    const LiquidacionConsorcioABM::TParametros p{c, QDate(2024, 5, 31), QDate(2024, 5, 1), QDate(2024, 5, 31), 6, 2024, QDate(2024, 6, 10), {}};
    LiquidacionConsorcioABM::TLiquidacion l = LiquidacionConsorcioABM::Generar(p);
    LiquidacionConsorcioABM::Asentar(l);
    movimiento = MovimientosUFABM::Cuenta(u, QDate(2024, 6, 20)).at(0).cargo.idMovimiento;
    return u;
}

QString RecibosDeCargo(int movimiento)
{
    return Lista(QStringLiteral("SELECT nroRecibo FROM CO_PagosMovimiento WHERE idMovimiento = %1").arg(movimiento));
}

class TPagoTotalUnidadDePrueba : public TGuardadoDePrueba {
public:
    TPagoTotalUnidadDePrueba()
    {
        const int unidad = CargoDeUnidad(m_movimiento);
        v.SetHoy(QDate(2024, 6, 20));
        v.Inicializar(unidad);
    }
    ~TPagoTotalUnidadDePrueba() override { Sesion::ParametrosEmpresa.generarNroReciboConsorcios = false; }
    void Aceptar() override
    {
        AlAbrirse<TFPagoUnidadFuncional>([](TFPagoUnidadFuncional *d) { d->AAceptar->trigger(); });
        Pulsar(v.APagoTotal);
    }
    bool Guardada() const override { return v.Filas().at(0).cargo.saldado; }
    int Filas() const override { return Contar(QStringLiteral("CO_PagosMovimiento"), QStringLiteral("idMovimiento = %1").arg(m_movimiento)); }
    QString Recibos() const override { return RecibosDeCargo(m_movimiento); }
    QString Recibo() const override { return QStringLiteral("0003-00001250"); }
    QChar Serie() const override { return u'I'; }
    void EsperarGuardado(TMensajesGuionados &g) const override { g.Esperar(TTipo::Confirmacion, PreguntaComprobante, 0); }

private:
    TFMovimientosUFABM v;
    int m_movimiento = 0;
};

// A partial payment of 300 of the charge.
class TPagoParcialUnidadDePrueba : public TGuardadoDePrueba {
public:
    TPagoParcialUnidadDePrueba()
    {
        const int unidad = CargoDeUnidad(m_movimiento);
        v.SetHoy(QDate(2024, 6, 20));
        const MovimientosUFABM::TFila fila = MovimientosUFABM::Cuenta(unidad, QDate(2024, 6, 20)).at(0);
        v.Inicializar(MovimientosUFABM::Encabezado(unidad), fila, fila.concepto);
        v.NuevoPagoParcial();
        v.FEACuenta->SetValue(300);
    }
    ~TPagoParcialUnidadDePrueba() override { Sesion::ParametrosEmpresa.generarNroReciboConsorcios = false; }
    void Aceptar() override { Pulsar(v.AAceptarParcial); }
    bool Guardada() const override { return v.HuboPagos() && v.GBPagoParcial->isHidden(); }
    int Filas() const override { return Contar(QStringLiteral("CO_PagosMovimiento"), QStringLiteral("idMovimiento = %1").arg(m_movimiento)); }
    QString Recibos() const override { return RecibosDeCargo(m_movimiento); }
    QString Recibo() const override { return QStringLiteral("0003-00001250"); }
    QChar Serie() const override { return u'I'; }
    void EsperarGuardado(TMensajesGuionados &g) const override
    {
        g.Esperar(TTipo::Confirmacion, QStringLiteral("Se generó correctamente el pago parcial, desea imprimir un comprobante?"), 0);
    }

private:
    TFPagosMovimiento v;
    int m_movimiento = 0;
};

// The fees of an owner payment of the month, invoiced with the number the
// window proposes.
class TFacturaHonorariosDePrueba : public TDialogoDePrueba<TFFacturacionPropietarioABM> {
public:
    TFacturaHonorariosDePrueba()
    {
        const int alquiler = FixturaAlquiler::Contrato();
        m_propietario = Propietario(alquiler);
        const int pago = Insertar(QStringLiteral("INSERT INTO PagosAlquilerPropEnc (fecha, idPropietario, idMoneda, honorariosInmo, total, "
                                                 "idEmpresa) VALUES (:f, :p, 1, 150.25, 1000, 1) RETURNING idPago"),
                                  {{QStringLiteral("f"), QDate::currentDate()}, {QStringLiteral("p"), m_propietario}});
        Pago(alquiler, {{QStringLiteral("idPagoApropietario"), pago}, {QStringLiteral("idMoneda"), 1}});
        v->Inicializar(TModoFacturacionPropietarioABM::Alta);
        v->SetPropietario(m_propietario);
        m_numero = v->MFENroComprobante->value();
    }
    void Aceptar() override { Pulsar(v->AAceptar); }
    int Filas() const override
    {
        return Contar(QStringLiteral("FacturasPropietariosEnc"), QStringLiteral("idPropietario = %1").arg(m_propietario));
    }
    QString Recibos() const override
    {
        TConsulta q(QStringLiteral("SELECT nroSucursal, nroComprobante FROM FacturasPropietariosEnc WHERE idPropietario = %1").arg(m_propietario));
        q.Exec();
        QStringList r;
        while (q.Next())
            r << QStringLiteral("%1-%2").arg(q.Valor(0).toInt(), 4, 10, QLatin1Char('0')).arg(q.Valor(1).toInt(), 8, 10, QLatin1Char('0'));
        return r.join(QStringLiteral(", "));
    }
    QString Recibo() const override { return QStringLiteral("0001-%1").arg(m_numero, 8, 10, QLatin1Char('0')); }
    void EsperarGuardado(TMensajesGuionados &g) const override
    {
        g.Esperar(TTipo::Informacion, QStringLiteral("Se generó correctamente la facturación"));
    }
    void EsperarYaGuardado(TMensajesGuionados &) const override {}
    int IdRespuesta() const override { return v->IdFactura(); }
    int IdGuardado() const override
    {
        return Escalar(QStringLiteral("SELECT idFactura FROM FacturasPropietariosEnc WHERE idPropietario = %1").arg(m_propietario)).toInt();
    }

private:
    int m_propietario = 0;
    int m_numero = 0;
};

// A property offered under an operation (1 rent, 2 sale, 8 temporary), available.
int InmuebleEnOperacion(const QString &codigo, int operacion, const QString &precio)
{
    const int id = FixturaAlquiler::Inmueble(FixturaAlquiler::Persona(QStringLiteral("Dueño")), codigo, QStringLiteral("Mitre 50"));
    EjecutarSQL(QStringLiteral("UPDATE Inmuebles SET idEstado = 1 WHERE idInmueble = :id"), {{QStringLiteral("id"), id}});
    EjecutarSQL(QStringLiteral("INSERT INTO OperacionesDeInmueble (idInmueble, idOperacion, precio, idMoneda, porcComisionInmo) "
                               "VALUES (:id, :o, :p, 1, 10)"),
                {{QStringLiteral("id"), id}, {QStringLiteral("o"), operacion}, {QStringLiteral("p"), precio}});
    return id;
}

// A rental reservation of 1,500 paid into the cash.
class TReservaAlquilerDePrueba : public TDialogoDePrueba<TFReservaDeAlquilerABM> {
public:
    TReservaAlquilerDePrueba()
    {
        static int n = 0;
        const QString codigo = QStringLiteral("RA%1").arg(++n);
        m_inmueble = InmuebleEnOperacion(codigo, 1, QStringLiteral("90000"));
        v->Inicializar(u'A', 0);
        v->SetCodigoInmueble(codigo);
        v->Inquilino->SetIdPersona(FixturaAlquiler::Persona(QStringLiteral("Futuro")));
        v->EMonto->setText(QStringLiteral("1500"));
        v->CBCaja->setChecked(true);
    }
    void Aceptar() override { v->AAceptarExecute(); }
    int Filas() const override { return Contar(QStringLiteral("ReservasDeAlquiler"), QStringLiteral("idInmueble = %1").arg(m_inmueble)); }
    int IdRespuesta() const override { return v->IdReserva(); }
    int IdGuardado() const override
    {
        return Escalar(QStringLiteral("SELECT idReserva FROM ReservasDeAlquiler WHERE idInmueble = %1").arg(m_inmueble)).toInt();
    }

private:
    int m_inmueble = 0;
};

class TReservaVentaDePrueba : public TDialogoDePrueba<TFReservaDeVentaABM> {
public:
    TReservaVentaDePrueba()
    {
        m_inmueble = FixturaVentas::Inmueble(1);
        v->Inicializar(TModoReservaDeVentaABM::Alta, 0);
        v->Inmueble->SetCodigo(FixturaVentas::Codigo(m_inmueble));
        v->Comprador->SetIdPersona(FixturaAlquiler::Persona(QStringLiteral("Comprador")));
        v->Martillero->SetIdPersona(FixturaAlquiler::Persona(QStringLiteral("Martillero")));
    }
    void Aceptar() override { v->AAceptarExecute(); }
    int Filas() const override { return Contar(QStringLiteral("ReservasDeVenta"), QStringLiteral("idInmueble = %1").arg(m_inmueble)); }
    int IdRespuesta() const override { return v->IdReserva(); }
    int IdGuardado() const override
    {
        return Escalar(QStringLiteral("SELECT idReserva FROM ReservasDeVenta WHERE idInmueble = %1").arg(m_inmueble)).toInt();
    }

private:
    int m_inmueble = 0;
};

// A night's stay with a payment of 120 taken.
class TAlquilerTemporalDePrueba : public TDialogoDePrueba<TFAlquilerTemporalABM> {
public:
    TAlquilerTemporalDePrueba()
    {
        static int n = 0;
        const QString codigo = QStringLiteral("AT%1").arg(++n);
        m_inmueble = InmuebleEnOperacion(codigo, 8, QStringLiteral("120"));
        v->Inicializar(u'A', 0);
        v->SetCodigoInmueble(codigo);
        v->Cliente->SetIdPersona(FixturaAlquiler::Persona(QStringLiteral("Turista")));
        v->Listas().pagos.Agregar(AlquilerTemporalABM::FilaPago(u'A', QDate::currentDate(), QStringLiteral("Estadía"), Currency::FromInt(120),
                                                                false, Currency::FromInt(10)));
    }
    void Aceptar() override { v->AAceptarExecute(); }
    int Filas() const override { return Contar(QStringLiteral("AlquilerTemporalEnc"), QStringLiteral("idInmueble = %1").arg(m_inmueble)); }

private:
    int m_inmueble = 0;
};

// An advance of 500 for next month.
class TAdelantoDePrueba : public TDialogoDePrueba<TFPagoAdelantoAlquiler> {
public:
    TAdelantoDePrueba()
    {
        m_alquiler = ContratoDeMil();
        v->Inicializar(TContratoAdelantos{m_alquiler, QStringLiteral("Ana Gómez"), QStringLiteral("Mitre 55"), QStringLiteral("Depto")});
        v->EConcepto->setText(QStringLiteral("Adelanto"));
        v->FEMonto->SetValue(500);
    }
    void Aceptar() override { v->AAceptarExecute(); }
    int Filas() const override { return Contar(QStringLiteral("AdelantosAlquiler"), QStringLiteral("idAlquiler = %1").arg(m_alquiler)); }
    void EsperarGuardado(TMensajesGuionados &g) const override { g.Esperar(TTipo::Confirmacion, PreguntaImprimirlo, 0); }

private:
    int m_alquiler = 0;
};

// A quote of 2,500 counted in the cash.
class TPresupuestoDePrueba : public TDialogoDePrueba<TFPresupuestoABM> {
public:
    TPresupuestoDePrueba()
    {
        static int n = 0;
        m_detalle = QStringLiteral("Tasación del lote %1").arg(++n);
        v->Inicializar(TModoPresupuestoABM::Alta, 0);
        v->CCliente->SetIdPersona(FixturaAlquiler::Persona(QStringLiteral("Cliente")));
        v->MDetalle->setPlainText(m_detalle);
        v->ETotal->setText(QStringLiteral("2500"));
        v->CBIncluirEnCaja->setChecked(true);
    }
    void Aceptar() override { v->AAceptarExecute(); }
    int Filas() const override { return Contar(QStringLiteral("Presupuestos"), QStringLiteral("detalle = '%1'").arg(m_detalle)); }
    void EsperarGuardado(TMensajesGuionados &g) const override
    {
        g.Esperar(TTipo::Confirmacion, QStringLiteral("Se generó correctamente el presupuesto, desea imprimirlo?"), 0);
    }
    int IdRespuesta() const override { return v->IdPresupuesto(); }
    int IdGuardado() const override
    {
        return Escalar(QStringLiteral("SELECT idPresupuesto FROM Presupuestos WHERE detalle = '%1'").arg(m_detalle)).toInt();
    }

private:
    QString m_detalle;
};

std::unique_ptr<TGuardadoDePrueba> Abrir(TGuardado g)
{
    Series();
    switch (g) {
    case TGuardado::PagoInquilino: return std::make_unique<TPagoInquilinoDePrueba>();
    case TGuardado::EntradaCaja: return std::make_unique<TEntradaCajaDePrueba>();
    case TGuardado::CreditoCuenta: return std::make_unique<TCreditoCuentaDePrueba>();
    case TGuardado::Liquidacion: return std::make_unique<TLiquidacionDePrueba>();
    case TGuardado::PagoACuentaInquilino: return std::make_unique<TPagoACuentaInquilinoDePrueba>();
    case TGuardado::PagoACuentaVenta: return std::make_unique<TPagoACuentaVentaDePrueba>();
    case TGuardado::PagoInicialVenta: return std::make_unique<TPagoInicialVentaDePrueba>();
    case TGuardado::PagoPropietario: return std::make_unique<TPagoPropietarioDePrueba>();
    case TGuardado::PagoTotalUnidad: return std::make_unique<TPagoTotalUnidadDePrueba>();
    case TGuardado::PagoParcialUnidad: return std::make_unique<TPagoParcialUnidadDePrueba>();
    case TGuardado::FacturaHonorarios: return std::make_unique<TFacturaHonorariosDePrueba>();
    case TGuardado::ReservaAlquiler: return std::make_unique<TReservaAlquilerDePrueba>();
    case TGuardado::ReservaVenta: return std::make_unique<TReservaVentaDePrueba>();
    case TGuardado::AlquilerTemporal: return std::make_unique<TAlquilerTemporalDePrueba>();
    case TGuardado::Adelanto: return std::make_unique<TAdelantoDePrueba>();
    case TGuardado::Presupuesto: return std::make_unique<TPresupuestoDePrueba>();
    }
    return {};
}

void FilasPorGuardado(std::function<void(const char *, TGuardado)> fila)
{
    fila("pago del inquilino", TGuardado::PagoInquilino);
    fila("entrada de caja", TGuardado::EntradaCaja);
    fila("crédito en cuenta corriente", TGuardado::CreditoCuenta);
    fila("liquidación", TGuardado::Liquidacion);
    fila("pago a cuenta del inquilino", TGuardado::PagoACuentaInquilino);
    fila("pago a cuenta de la venta", TGuardado::PagoACuentaVenta);
    fila("pago inicial de la venta", TGuardado::PagoInicialVenta);
    fila("pago al propietario", TGuardado::PagoPropietario);
    fila("pago total de la unidad", TGuardado::PagoTotalUnidad);
    fila("pago parcial de la unidad", TGuardado::PagoParcialUnidad);
    fila("factura de honorarios", TGuardado::FacturaHonorarios);
    fila("reserva de alquiler", TGuardado::ReservaAlquiler);
    fila("reserva de venta", TGuardado::ReservaVenta);
    fila("alquiler temporal", TGuardado::AlquilerTemporal);
    fila("adelanto", TGuardado::Adelanto);
    fila("presupuesto en la caja", TGuardado::Presupuesto);
}

// A PostgreSQL server without TLS (the network in front reads the COMMIT),
// reached only through that network, with waits of a few seconds on a
// silent one. Made once for the rows that need it.
struct TServidorPorRed : TServidorTrasRed {
    std::unique_ptr<TDM> dm;
    TServidorPorRed()
    {
        if (!error.isEmpty()) return;
        for (const auto &[clave, valor] : {std::pair{"EsperaConexion", "20"}, {"KeepAliveInactividad", "1"}, {"KeepAliveIntervalo", "1"},
                                           {"KeepAliveIntentos", "2"}, {"EsperaRespuesta", "2"}})
            GuardarConfiguracion(Config::Seccion, QString::fromLatin1(clave), QString::fromLatin1(valor));
        dm = std::make_unique<TDM>();
        try {
            if (dm->Conectar() != TDM::TResultado::Primario) error = QStringLiteral("No se conectó al primario a través de la red.");
            else Usuario();
        } catch (const EZupel &e) {
            error = e.Mensaje();
        }
    }
    // Whether the program's connection answers, made again when a fault
    // left it lost (the program hears of a dropped connection at the first
    // statement it sends, as here).
    static bool Conectada()
    {
        QSqlDatabase db = QSqlDatabase::database(TDM::NombreConexion, false);
        QSqlQuery q(db);
        if (db.isOpen() && q.exec(QStringLiteral("SELECT 1"))) return true;
        TDM::AnotarFalla(db, q.lastError());
        return TDM::VolverAConectar(db);
    }
    // How long connecting again is waited for, in seconds.
    static void EsperaConexion(int segundos)
    {
        GuardarConfiguracion(Config::Seccion, QStringLiteral("EsperaConexion"), QString::number(segundos));
    }
    // Restarts the server in place, as an administrator would.
    QStringList Reinicio() const
    {
        const QString carpeta = QFileInfo(servidor.ArchivoCA()).path();
        return {QStringLiteral("runuser"), QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"),
                TServidorPostgres::Binarios() + QStringLiteral("pg_ctl"), QStringLiteral("-D"), carpeta + QStringLiteral("/datos"),
                QStringLiteral("-l"), carpeta + QStringLiteral("/log"), QStringLiteral("-m"), QStringLiteral("fast"), QStringLiteral("-w"),
                QStringLiteral("restart")};
    }
};

// A file system of a few megabytes of memory, mounted for one test, that the
// test can fill.
class TDiscoPequenio {
public:
    TDiscoPequenio()
    {
        if (::mount("tmpfs", QFile::encodeName(m_punto.path()).constData(), "tmpfs", 0, "size=64m") != 0)
            m_error = QStringLiteral("no se pudo montar un sistema de archivos pequeño (%1)").arg(QString::fromLocal8Bit(strerror(errno)));
    }
    ~TDiscoPequenio()
    {
        if (m_error.isEmpty()) ::umount2(QFile::encodeName(m_punto.path()).constData(), MNT_DETACH);
    }
    QString Error() const { return m_error; }
    QString Ruta() const { return m_punto.path(); }
    void Llenar()
    {
        QFile relleno(m_punto.filePath(QStringLiteral("relleno")));
        relleno.open(QIODevice::WriteOnly);
        const QByteArray bloque(64 * 1024, '\0');
        while (relleno.write(bloque) == bloque.size() && relleno.flush()) {
        }
    }
    void Vaciar() { QFile::remove(m_punto.filePath(QStringLiteral("relleno"))); }

private:
    QTemporaryDir m_punto;
    QString m_error;
};

// The files beside the database, with their modes.
QStringList Archivos(const QString &carpeta)
{
    QStringList r;
    for (const QFileInfo &f : QDir(carpeta).entryInfoList(QDir::Files | QDir::Hidden))
        r << QStringLiteral("%1 %2").arg(f.fileName()).arg(int(f.permissions()), 0, 16);
    return r;
}
}

class TstReconexionPago : public QObject {
    Q_OBJECT
    std::unique_ptr<TServidorPorRed> m_red;

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        RegistroCobranzas::Registrar();
        RegistroPropietarios::Registrar();
        RegistroVentasCaja::Registrar();
        ImpresionRecibo::SetImpresora([](const TDocumentoImp &) {});
    }
    void cleanupTestCase() { m_red.reset(); }
    void init() { Sesion::ModoLectura = false; }

    // The server restarted before the save, or still down at the first try
    // and back before the second.
    void reintentoTrasPerderElServidor_data()
    {
        QTest::addColumn<bool>("vuelveAntes");
        QTest::newRow("reiniciado") << true;
        QTest::newRow("detenido durante el primer intento") << false;
    }
    void reintentoTrasPerderElServidor()
    {
        QFETCH(bool, vuelveAntes);
        TPrimarioConectado pg;
        const QString e = pg.Iniciar();
        QVERIFY2(e.isEmpty(), qPrintable(e));
        Usuario();
        const int alquiler = FixturaAlquiler::Contrato({{QStringLiteral("fecha"), QDate(2024, 1, 1)},
                                                        {QStringLiteral("fechaPrimerVto"), QDate(2024, 1, 10)},
                                                        {QStringLiteral("montoAlquiler"), QStringLiteral("1000")},
                                                        {QStringLiteral("porcMoraDiario"), QStringLiteral("0")}});
        EjecutarSQL(QStringLiteral("UPDATE SeriesRecibos SET sucursal = 3, recibo = 1249 WHERE idEmpresa = 1 AND tipo = 'I'"));

        TGuion guion;
        guion.s().Esperar(TTipo::Error, NadaGuardado).Esperar(TTipo::Confirmacion, QStringLiteral("desea imprimirlo"), 0);
        const QString obs = QStringLiteral("Pagó en efectivo, en la caja");
        bool abiertaTrasLaFalla = false;
        QString tipeadoTrasLaFalla, totalTrasLaFalla;
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<TFPagoAlquilerABM *>(QApplication::activeModalWidget());
            if (!d) return;
            d->MObs->setPlainText(obs);
            pg.servidor.Detener();
            if (vuelveAntes) QVERIFY(pg.servidor.Reanudar().isEmpty());
            d->AAceptarExecute();
            abiertaTrasLaFalla = d->isVisible() && d->result() != QDialog::Accepted;
            tipeadoTrasLaFalla = d->MObs->toPlainText();
            totalTrasLaFalla = d->lbTotal->text();
            if (!vuelveAntes) {
                QCoreApplication::processEvents(); // the cashier reads the message
                QVERIFY(pg.servidor.Reanudar().isEmpty());
            }
            d->AAceptarExecute();
        });
        const auto r = RegistroVentanas::AbrirDialogo(DialogosCobranzas::PagoAlquilerABM, nullptr, {.modo = TModoPagoAlquilerABM::Alta, .idAlquiler = alquiler});
        QVERIFY2(guion.s().Completo(), qPrintable(guion.s().fallo + u'|' + guion.s().mostrados.join(u'|')));
        QVERIFY(abiertaTrasLaFalla);
        QCOMPARE(tipeadoTrasLaFalla, obs);
        QCOMPARE(totalTrasLaFalla, QStringLiteral("1.000,00"));
        QVERIFY(r.has_value());
        const QVariantMap pago{{QStringLiteral("p"), r->idPago}};
        QCOMPARE(Escalar(QStringLiteral("SELECT numRecibo FROM PagosAlquilerEnc WHERE idPago = :p"), pago).toString(),
                 QStringLiteral("0003-00001250"));
        QCOMPARE(Escalar(QStringLiteral("SELECT obs FROM PagosAlquilerEnc WHERE idPago = :p"), pago).toString(), obs);
        QCOMPARE(Contar(QStringLiteral("PagosAlquilerEnc")), 1);
        QCOMPARE(Escalar(QStringLiteral("SELECT recibo FROM SeriesRecibos WHERE idEmpresa = 1 AND tipo = 'I'")).toInt(), 1250);
    }

    // Each save of money, with the network failing at its COMMIT or before
    // it. Stored by the server and its answer lost with the connection: the
    // program, connected again, finds it stored and goes on as saved (the
    // receipt with its number). Stored, and the network silent past the
    // waits: the user is told it is not known whether it was stored; once
    // the network answers, the retry finds it and says so with its receipt,
    // and writes nothing. Stored and answered, and the connection dropped
    // just after: told as stored, what follows done once connected again.
    // The network silent before the save, the session ended or the server
    // restarted before the COMMIT reached it: not stored, said so, and the
    // retry stores it once with the same number. Whatever the fault, the
    // window stays open and no error leaves it.
    void fallaAlConfirmar_data()
    {
        QTest::addColumn<int>("guardado");
        QTest::addColumn<QString>("falla");
        FilasPorGuardado([](const char *nombre, TGuardado g) {
            for (const char *falla : {"cortar", "caer", "silencio", "callar", "matar", "reiniciar"})
                QTest::addRow("%s, %s", nombre, falla) << int(g) << QString::fromLatin1(falla);
        });
    }
    void fallaAlConfirmar()
    {
        QFETCH(int, guardado);
        QFETCH(QString, falla);
        if (!m_red) m_red = std::make_unique<TServidorPorRed>();
        QVERIFY2(m_red->error.isEmpty(), qPrintable(m_red->error));
        const bool callada = falla == QLatin1String("silencio") || falla == QLatin1String("callar");
        // A silent network is given up on after the settings file's wait to
        // connect again; a server restarting may need the long one.
        m_red->EsperaConexion(callada ? 2 : 20);
        // Whatever a row that failed left behind (a silent network, a lost
        // connection), this one starts connected.
        QCOMPARE(m_red->red.Orden(QStringLiteral("normal")), QString());
        QTRY_VERIFY_WITH_TIMEOUT(m_red->Conectada(), 20000);
        std::unique_ptr<TGuardadoDePrueba> v = Abrir(TGuardado{guardado});
        QVERIFY(v);
        const QString orden = falla == QLatin1String("reiniciar") ? falla + u' ' + m_red->Reinicio().join(u' ') : falla;
        QCOMPARE(m_red->red.Orden(orden), QString());
        const bool confirmada = falla == QLatin1String("cortar") || falla == QLatin1String("caer");
        const bool guardadaAlConfirmar = confirmada || falla == QLatin1String("silencio");
        const QElapsedTimer reloj = [] { QElapsedTimer r; r.start(); return r; }();
        {
            TGuion g;
            if (falla == QLatin1String("cortar")) v->EsperarGuardado(g.s());
            else if (falla == QLatin1String("caer")) v->EsperarGuardadoTrasCaida(g.s());
            else if (falla == QLatin1String("reiniciar") || falla == QLatin1String("callar"))
                // A restart may outlast the wait for the connection on a busy
                // machine: then the outcome is told as not known yet. Either
                // way nothing is stored (below) and the retry stores it once.
                g.s().Esperar(TTipo::Error, SinServidor);
            else g.s().Esperar(TTipo::Error, falla == QLatin1String("silencio") ? NoSeSabe : NadaGuardado);
            v->Aceptar();
            QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo + u'|' + g.s().mostrados.join(u'|')));
            if (falla == QLatin1String("caer") && !g.s().mostrados.isEmpty() && !v->Recibo().isEmpty()
                && g.s().mostrados.first().startsWith(GuardadaAlTerminar))
                QVERIFY2(g.s().mostrados.first().endsWith(QStringLiteral("Recibo: ") + v->Recibo()), qPrintable(g.s().mostrados.first()));
        }
        // A silent network is given up on within the waits of the settings
        // file, not after minutes (about 22 s at most here: 2 s for what was
        // sent unacknowledged, then 20 s to connect again after a restart).
        QVERIFY2(reloj.elapsed() < 40000, qPrintable(QString::number(reloj.elapsed())));
        QCOMPARE(m_red->red.Orden(QStringLiteral("hecho")), QString());
        QCOMPARE(v->Guardada(), confirmada);
        // The network answers again (the rows are read through it), and the
        // user reads the message.
        QCOMPARE(m_red->red.Orden(QStringLiteral("normal")), QString());
        QTRY_VERIFY_WITH_TIMEOUT(m_red->Conectada(), 20000);
        QCOMPARE(v->Filas(), guardadaAlConfirmar ? 1 : 0);
        if (!v->Guardada()) {
            TGuion g;
            if (guardadaAlConfirmar) {
                g.s().Esperar(TTipo::Informacion, YaGuardada);
                v->EsperarYaGuardado(g.s());
            } else v->EsperarGuardado(g.s());
            v->Aceptar();
            QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo + u'|' + g.s().mostrados.join(u'|')));
            if (guardadaAlConfirmar && !v->Recibo().isEmpty())
                QVERIFY2(g.s().mostrados.first().endsWith(QStringLiteral("Recibo: ") + v->Recibo()), qPrintable(g.s().mostrados.first()));
            QVERIFY(v->Guardada());
        }
        // Stored once, with one receipt number spent.
        QCOMPARE(v->Filas(), 1);
        QCOMPARE(v->Recibos(), v->Recibo());
        if (!v->Serie().isNull()) QCOMPARE(Contador(v->Serie()), v->Recibo());
        QCOMPARE(v->IdRespuesta(), v->IdGuardado());
        if (TGuardado{guardado} == TGuardado::PagoInquilino) QCOMPARE(v->impresos, QStringList{v->Recibo()});
        // A second window of the same kind stores its own save anew.
        std::unique_ptr<TGuardadoDePrueba> otra = Abrir(TGuardado{guardado});
        TGuion g;
        otra->EsperarGuardado(g.s());
        otra->Aceptar();
        QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo + u'|' + g.s().mostrados.join(u'|')));
        QVERIFY(otra->Guardada());
        QCOMPARE(otra->Filas(), 1);
    }

    // A cash entry whose COMMIT met a silent network: its outcome is not
    // known. Closing its window asks first (no: it stays, with its key;
    // yes: it closes). The same entry typed in a new window once the
    // network answers is found stored and told so, not stored again; an
    // entry of another amount, and the same one typed after that, are
    // entries of their own.
    void cierreConGrabacionIncierta()
    {
        if (!m_red) m_red = std::make_unique<TServidorPorRed>();
        QVERIFY2(m_red->error.isEmpty(), qPrintable(m_red->error));
        m_red->EsperaConexion(2);
        QCOMPARE(m_red->red.Orden(QStringLiteral("normal")), QString());
        QTRY_VERIFY_WITH_TIMEOUT(m_red->Conectada(), 20000);
        const QString concepto = QStringLiteral("Aporte de caja de la ventana cerrada");
        const auto nueva = [&](const QString &monto) {
            auto w = std::make_unique<TFEntradaSalidaABM>();
            w->Inicializar(TModoEntradaSalidaABM::Alta, EntradaSalida::Entrada, -1);
            w->EConcepto->setText(concepto);
            w->EMonto->setText(monto);
            w->show();
            QCoreApplication::processEvents();
            return w;
        };
        const auto filas = [&] { return Contar(QStringLiteral("ENTRADA_SALIDA"), QStringLiteral("Concepto = '%1'").arg(concepto)); };
        const QString pregunta = QStringLiteral("puede haber quedado guardada");
        auto primera = nueva(QStringLiteral("350"));
        QCOMPARE(m_red->red.Orden(QStringLiteral("silencio")), QString());
        {
            TGuion g;
            g.s().Esperar(TTipo::Error, NoSeSabe);
            primera->AAceptarExecute();
            QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo + u'|' + g.s().mostrados.join(u'|')));
        }
        QCOMPARE(m_red->red.Orden(QStringLiteral("hecho")), QString());
        for (const int cerrar : {0, 1}) {
            TGuion g;
            g.s().Esperar(TTipo::Confirmacion, pregunta, cerrar);
            primera->reject();
            QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo + u'|' + g.s().mostrados.join(u'|')));
            QCOMPARE(primera->isVisible(), !cerrar);
        }
        primera.reset();
        QCOMPARE(m_red->red.Orden(QStringLiteral("normal")), QString());
        QTRY_VERIFY_WITH_TIMEOUT(m_red->Conectada(), 20000);
        QCOMPARE(filas(), 1);
        const int guardada = Escalar(QStringLiteral("SELECT idEntradaSalida FROM ENTRADA_SALIDA WHERE Concepto = '%1'").arg(concepto)).toInt();
        {
            auto segunda = nueva(QStringLiteral("350"));
            TGuion g;
            g.s().Esperar(TTipo::Informacion, YaGuardada);
            segunda->AAceptarExecute();
            QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo + u'|' + g.s().mostrados.join(u'|')));
            QCOMPARE(segunda->result(), int(QDialog::Accepted));
            QCOMPARE(segunda->IdEntradaSalida(), guardada);
        }
        QCOMPARE(filas(), 1);
        for (const QString &monto : {QStringLiteral("400"), QStringLiteral("350")}) {
            auto otra = nueva(monto);
            TGuion g;
            otra->AAceptarExecute();
            QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo + u'|' + g.s().mostrados.join(u'|')));
            QCOMPARE(otra->result(), int(QDialog::Accepted));
        }
        QCOMPARE(filas(), 3);
    }

    // The embedded database on a disk with no space left, or kept by another
    // user's save past the wait: the save is refused saying so, nothing of
    // it is written (the receipt number is not spent), and once the disk has
    // room or the other save ended the retry stores it once.
    void fallaDelArchivo_data()
    {
        QTest::addColumn<int>("guardado");
        QTest::addColumn<QString>("falla");
        FilasPorGuardado([](const char *nombre, TGuardado g) {
            QTest::addRow("%s, disco lleno", nombre) << int(g) << QStringLiteral("lleno");
            QTest::addRow("%s, archivo ocupado", nombre) << int(g) << QStringLiteral("ocupado");
        });
    }
    void fallaDelArchivo()
    {
        QFETCH(int, guardado);
        QFETCH(QString, falla);
        if (TBaseDePrueba::EsPostgres()) QSKIP("Solo para la base embebida");
        const bool lleno = falla == QLatin1String("lleno");
        std::unique_ptr<TDiscoPequenio> disco;
        if (lleno) {
            disco = std::make_unique<TDiscoPequenio>();
            if (!disco->Error().isEmpty()) QSKIP(qPrintable(QStringLiteral("Sin disco que llenar: ") + disco->Error()));
        }
        const QByteArray tmp = qgetenv("TMPDIR");
        if (disco) qputenv("TMPDIR", disco->Ruta().toUtf8());
        auto base = std::make_unique<TBaseDePrueba>();
        qputenv("TMPDIR", tmp);
        {
            std::unique_ptr<TGuardadoDePrueba> v = Abrir(TGuardado{guardado});
            QSqlDatabase otro;
            if (lleno) {
                // The log emptied, so that the save must make it grow.
                QVERIFY(QSqlQuery(TDM::Conexion()).exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")));
                disco->Llenar();
            } else {
                otro = QSqlDatabase::cloneDatabase(TDM::Conexion(), QStringLiteral("otro_usuario"));
                QVERIFY(otro.open());
                QVERIFY(QSqlQuery(otro).exec(QStringLiteral("BEGIN IMMEDIATE")));
                QVERIFY(QSqlQuery(TDM::Conexion()).exec(QStringLiteral("PRAGMA busy_timeout = 300")));
            }
            {
                TGuion g;
                g.s().Esperar(TTipo::Error, QStringLiteral("No se pudo realizar la operación.\r")
                                               + (lleno ? QStringLiteral("No queda espacio en el disco donde está la base de datos")
                                                        : QStringLiteral("La base de datos está ocupada")));
                v->Aceptar();
                QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo + u'|' + g.s().mostrados.join(u'|')));
            }
            QVERIFY(!v->Guardada());
            QCOMPARE(v->Filas(), 0);
            if (lleno) {
                disco->Vaciar();
            } else {
                QSqlQuery(otro).exec(QStringLiteral("ROLLBACK"));
                otro.close();
            }
            {
                TGuion g;
                v->EsperarGuardado(g.s());
                v->Aceptar();
                QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo + u'|' + g.s().mostrados.join(u'|')));
            }
            QVERIFY(v->Guardada());
            QCOMPARE(v->Filas(), 1);
            QCOMPARE(v->Recibos(), v->Recibo());
        }
        QSqlDatabase::removeDatabase(QStringLiteral("otro_usuario"));
        base.reset();
    }

    // An embedded database file the program may not write (its mode, or a
    // read-only disk) is worked read-only, as the secondary: the session
    // says so, the write entries are disabled and a save is refused as on a
    // read-only database; nothing is made beside the file, so once its mode
    // is mended the program works on it as before.
    void archivoSoloLectura()
    {
        if (TBaseDePrueba::EsPostgres()) QSKIP("Solo para la base embebida");
        if (geteuid() != 0) QSKIP("Hace falta root para leer el archivo como otro usuario");
        TBaseDePrueba base;
        const QString ruta = TArchivoAlias().Leer(QStringLiteral("Varentis"))->RutaSQLite();
        base.Dm()->Desconectar();
        // Another user's file, which that user may only read.
        constexpr uid_t Otro = 65534;
        for (const QFileInfo &f : QDir(base.Carpeta()).entryInfoList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotDot))
            QVERIFY(::chown(QFile::encodeName(f.absoluteFilePath()).constData(), Otro, Otro) == 0);
        QVERIFY(QFile::setPermissions(ruta, QFileDevice::ReadOwner));
        const QStringList antes = Archivos(base.Carpeta());
        struct TComoOtro {
            TComoOtro() { setfsuid(Otro); }
            ~TComoOtro() { setfsuid(0); }
        };
        {
            TComoOtro comoOtro;
            QCOMPARE(base.Dm()->Conectar(), TDM::TResultado::Secundario);
            QVERIFY(Sesion::ModoLectura);
            QCOMPARE(Sesion::EstadoServidor, QStringLiteral("Secundario - ") + ruta);
            QAction guardar(QStringLiteral("Guardar"));
            Escritura::Marcar(&guardar);
            QVERIFY(!guardar.isEnabled());
            EntradaSalida::TMovimientoCaja m;
            m.fecha = QDate::currentDate();
            m.concepto = QStringLiteral("Aporte");
            m.monto = Currency::FromInt(350);
            try {
                EntradaSalida::Insertar(m);
                QFAIL("se guardó en un archivo de solo lectura");
            } catch (const EZupel &e) {
                QVERIFY2(e.Mensaje().startsWith(QStringLiteral("La base de datos está abierta solo para lectura")), qPrintable(e.Mensaje()));
            }
            QCOMPARE(Contar(QStringLiteral("Usuarios")), 1); // it reads
            base.Dm()->Desconectar();
        }
        QCOMPARE(Archivos(base.Carpeta()), antes);
        QVERIFY(QFile::setPermissions(ruta, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        {
            TComoOtro comoOtro;
            Sesion::ModoLectura = false;
            QCOMPARE(base.Dm()->Conectar(), TDM::TResultado::Primario);
            QCOMPARE(Sesion::EstadoServidor, QStringLiteral("Primario - Varentis"));
            EntradaSalida::TMovimientoCaja m;
            m.fecha = QDate::currentDate();
            m.concepto = QStringLiteral("Aporte");
            m.monto = Currency::FromInt(350);
            QVERIFY(EntradaSalida::Insertar(m) > 0);
            base.Dm()->Desconectar();
        }
    }
};

HALVORIN_PRUEBA(TstReconexionPago)
#include "tst_reconexion_pago.moc"
