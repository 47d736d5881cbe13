// The contract editor's windows: what each mode shows and allows, a new
// contract saved from the window, the property and the checks refused with
// their messages, closing the expenses window after a change, the expense
// dialog's payment mode and reservation credit, and the services list of an
// ended contract.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "FixturaAlquileres.h"
#include "MensajesGuionados.h"
#include "base/Funciones.h"
#include "session/Globales.h"
#include "contracts/windows/AlquilerABM.h"
#include "contracts/windows/GaranteABM.h"
#include "contracts/windows/GastoContratoABM.h"
#include "contracts/rules/TitularidadDeServicios.h"
#include "contracts/windows/TitularidadDeServicios.h"
#include "clients/windows/InmuebleABM.h"
#include "clients/windows/PaginaInmuebleOperaciones.h"
#include "clients/windows/RegistroClientes.h"
#include "windows/RegistroVentanas.h"
#include "db/DM.h"
#include <QApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QToolButton>
#include "clients/windows/CampoPersona.h"
#include "widgets/ZupelControles.h"
#include "widgets/ZupelFloatEdit.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <memory>

using TTipo = IServicioMensajes::TTipo;

namespace {
QVariant Leer(const QString &sql, int id)
{
    TConsulta q(sql);
    q.Bind(QStringLiteral("id"), id);
    return q.Escalar();
}

// A contract with one expense, one guarantor and one step.
int ContratoConListas(const QString &codigo)
{
    const int id = FixturaAlquiler::Contrato({}, codigo);
    FixturaAlquiler::Gasto(id, QStringLiteral("1:1000::0"));
    FixturaAlquiler::Ajuste(id, QStringLiteral("13-24:10000"));
    EjecutarSQL(QStringLiteral("INSERT INTO GarantiasDeAlquiler (idAlquiler, idGarante, Obs) VALUES (:a, :g, 'Recibo')"),
                {{QStringLiteral("a"), id}, {QStringLiteral("g"), FixturaAlquiler::Persona(QStringLiteral("Garante"))}});
    return id;
}

int InmuebleEnAlquiler(const QString &codigo, int estado)
{
    const int id = FixturaAlquiler::Inmueble(FixturaAlquiler::Persona(QStringLiteral("Dueño")), codigo, QStringLiteral("Mitre 50"));
    EjecutarSQL(QStringLiteral("UPDATE Inmuebles SET idEstado = :e WHERE idInmueble = :id"),
                {{QStringLiteral("e"), estado}, {QStringLiteral("id"), id}});
    EjecutarSQL(QStringLiteral("INSERT INTO OperacionesDeInmueble (idInmueble, idOperacion, precio, idMoneda, porcComisionInmo) "
                               "VALUES (:id, 1, 70000, 1, 5)"), {{QStringLiteral("id"), id}});
    return id;
}
}

class TstContratoVentanas : public QObject {
    Q_OBJECT
    std::unique_ptr<TBaseDePrueba> m_base;
    int m_codigo = 0;
    QString Codigo() { return QStringLiteral("VT%1").arg(++m_codigo); }

private slots:
    void initTestCase() { m_base = std::make_unique<TBaseDePrueba>(); }
    void cleanupTestCase() { m_base.reset(); }

    // Each mode: its title, the page it opens on, its save caption, which
    // parts can be edited and which list buttons it shows.
    void modos_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<int>("pagina");
        QTest::addColumn<QString>("guardar"); // empty: the save bar is hidden
        QTest::addColumn<bool>("partes");
        QTest::addColumn<QString>("botones"); // G expenses, R guarantors, J steps
        QTest::newRow("M") << "M" << QString::fromUtf8("Modificación del Contrato de Alquiler") << 0 << "Grabar Contrato" << true << "GRJ";
        QTest::newRow("D") << "D" << "Detalle del Contrato de Alquiler ( %1 )" << 0 << "" << false << "";
        QTest::newRow("X") << "X" << "Detalle del Contrato de Alquiler ( %1 )" << 1 << "Aplicar Cambios" << false << "G";
        QTest::newRow("Y") << "Y" << "Detalle del Contrato de Alquiler ( %1 )" << 2 << "Aplicar Cambios" << false << "J";
    }
    void modos()
    {
        QFETCH(QString, modo);
        QFETCH(QString, titulo);
        QFETCH(int, pagina);
        QFETCH(QString, guardar);
        QFETCH(bool, partes);
        QFETCH(QString, botones);
        const int id = ContratoConListas(Codigo());
        TFAlquilerABM d;
        d.Inicializar(modo.at(0), id);
        QCOMPARE(d.Titulo(), titulo.contains(u'%') ? titulo.arg(id) : titulo);
        QCOMPARE(d.PCContrato->currentIndex(), pagina);
        QCOMPARE(d.TBBotones->isHidden(), guardar.isEmpty());
        if (!guardar.isEmpty()) QCOMPARE(d.AAceptar->text(), guardar);
        QCOMPARE(d.PInmueble->isEnabled() && d.PInquilino->isEnabled() && d.PDetalles->isEnabled(), partes);
        QCOMPARE(d.AModificarGasto->isVisible() && d.AAsentarPago->isVisible(), botones.contains(u'G'));
        QCOMPARE(d.AEliminarGarante->isVisible(), botones.contains(u'R'));
        QCOMPARE(d.AEliminarAjuste->isVisible(), botones.contains(u'J'));
        QCOMPARE(d.ECodigoInm->text(), Leer(QStringLiteral("SELECT codigo FROM Inmuebles I JOIN Alquileres A "
                                                           "ON A.idInmueble = I.idInmueble WHERE A.idAlquiler = :id"), id).toString());
        QCOMPARE(d.Inquilino->IdPersona(),
                 Leer(QStringLiteral("SELECT idInquilino FROM Alquileres WHERE idAlquiler = :id"), id).toInt());
        QCOMPARE(d.LTotalAPagar->text(), FormatearImporte(Currency::FromInt(1000), 2));
    }

    // A new contract's steps page, with no step yet, shows no grid and only
    // the button that adds one.
    void ajustesVacios()
    {
        TFAlquilerABM d;
        d.Inicializar(u'A', 0);
        QVERIFY(!d.DBGAjustes->isVisibleTo(d.PAjustes));
        QStringList botones;
        for (const QToolButton *b : d.PAjustes->findChildren<QToolButton *>())
            if (b->isVisibleTo(d.PAjustes)) botones << b->text();
        QCOMPARE(botones, QStringList{QStringLiteral("Agregar")});
    }

    // A new contract from the window: the missing items listed, then the
    // property, the tenant and the details typed and the contract saved.
    void nuevo()
    {
        const QString codigo = Codigo();
        const int idInmueble = InmuebleEnAlquiler(codigo, 1);
        const int inquilino = FixturaAlquiler::Persona(QStringLiteral("Inquilina"));
        TFAlquilerABM d;
        d.Inicializar(u'A', 0);
        QCOMPARE(d.Titulo(), QStringLiteral("Nuevo Contrato de Alquiler"));
        {
            TGuion g;
            g.s().Esperar(TTipo::ListaErrores, QStringLiteral("- Falta seleccionar el Inmueble."));
            d.AAceptarExecute();
            QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo));
            QVERIFY(g.s().mostrados.first().contains(QString::fromUtf8("- Falta indicar la duración del contrato.")));
        }
        d.SetCodigoInmueble(codigo);
        d.SetInquilino(inquilino);
        // One start box, and the date typed into it, after a click that left
        // the caret at its start, is the one saved.
        QCOMPARE(d.findChildren<QDateEdit *>().size(), 1);
        TGuion sinCajas; // a box nobody expected fails the case instead of waiting for a click
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.DTPFecha->setDate(QDate(2026, 1, 31));
        d.DTPFecha->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(d.DTPFecha->hasFocus());
        auto *texto = d.DTPFecha->findChild<QLineEdit *>();
        texto->deselect();
        texto->setCursorPosition(0);
        QTest::keyClicks(d.DTPFecha, QStringLiteral("15/03/2024"));
        d.EDuracion->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(d.EDuracion->hasFocus());
        QVERIFY2(sinCajas.s().fallo.isEmpty(), qPrintable(sinCajas.s().fallo + sinCajas.s().mostrados.join(u'|')));
        QCOMPARE(d.DTPFecha->date(), QDate(2024, 3, 15));
        d.EDuracion->setText(QStringLiteral("24"));
        QCOMPARE(d.LFin->text(), QStringLiteral("14/03/2026"));
        d.ECantMesesDeposito->setText(QStringLiteral("1"));
        d.AAceptarExecute();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        const int id = d.GetNuevoIdAlquiler();
        QVERIFY(id > 0);
        QCOMPARE(Leer(QStringLiteral("SELECT idEstado FROM Inmuebles WHERE idInmueble = :id"), idInmueble).toInt(), 3);
        QCOMPARE(Leer(QStringLiteral("SELECT idInquilino FROM Alquileres WHERE idAlquiler = :id"), id).toInt(), inquilino);
        QCOMPARE(ComoFecha(Leer(QStringLiteral("SELECT fecha FROM Alquileres WHERE idAlquiler = :id"), id)), QDate(2024, 3, 15));
    }

    // A new contract shows the property's address whole (number, floor and
    // flat), and the agency's daily late rate as it reads it ("0,1000"); a
    // rate of 0 is a value, not a gap; an empty box is.
    void direccionYMoraDelNuevo_data()
    {
        QTest::addColumn<QString>("mora");
        QTest::addColumn<QString>("mostrada");
        QTest::newRow("la de la agencia") << "0.1" << "0,1000";
        QTest::newRow("sin mora") << "0" << "0,0000";
    }
    void direccionYMoraDelNuevo()
    {
        QFETCH(QString, mora);
        QFETCH(QString, mostrada);
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        const Currency antes = ParametrosEmpresa.porcMoraDiario;
        ParametrosEmpresa.porcMoraDiario = Currency::Parse(mora);
        const QString codigo = Codigo();
        const int idInmueble = InmuebleEnAlquiler(codigo, 1);
        EjecutarSQL(QStringLiteral("UPDATE Inmuebles SET direccion = 'Calle 50', numero = '1020', piso = '3', dpto = 'B' WHERE idInmueble = :id"),
                    {{QStringLiteral("id"), idInmueble}});
        TFAlquilerABM d;
        d.Inicializar(u'A', 0);
        ParametrosEmpresa.porcMoraDiario = antes;
        QCOMPARE(d.MFEPorcMora->text(), mostrada);
        QVERIFY(ColorControl::Actual(d.MFEPorcMora) != ColorControl::Faltante);
        d.MFEPorcMora->clear();
        QCOMPARE(ColorControl::Actual(d.MFEPorcMora), ColorControl::Faltante);
        d.SetCodigoInmueble(codigo);
        QCOMPARE(d.LDireccion->text(), QStringLiteral("Calle 50 - Nro:1020 Piso:3 Dto:B"));
    }

    // A save that fails midway writes nothing: the contract row, the
    // property's new state and the expense all roll back, the user reads why,
    // the dialog stays open with the expense still pending, and the retry
    // writes the whole contract once.
    void guardarFallido()
    {
        const QString codigo = Codigo();
        const int idInmueble = InmuebleEnAlquiler(codigo, 1);
        const int inquilino = FixturaAlquiler::Persona(QStringLiteral("Reintento"));
        TFAlquilerABM d;
        d.Inicializar(TModoAlquilerABM::Alta, 0);
        d.SetCodigoInmueble(codigo);
        d.SetInquilino(inquilino);
        d.DTPFecha->setDate(QDate(2024, 3, 15));
        d.EDuracion->setText(QStringLiteral("24"));
        d.ECantMesesDeposito->setText(QStringLiteral("1"));
        AlquilerABM::TGasto g;
        g.idTipoGastoContrato = AlquilerABM::GastoComun;
        g.descripcion = QStringLiteral("Sellado");
        g.monto = Currency::FromInt(1000);
        d.Listas().gastos.Agregar(AlquilerABM::FilaGasto(u'A', g));
        const bool pg = TBaseDePrueba::EsPostgres();
        const QStringList rechazar = pg
            ? QStringList{QStringLiteral("CREATE FUNCTION rechazar_gasto() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'rechazado'; END $$ "
                                         "LANGUAGE plpgsql"),
                          QStringLiteral("CREATE TRIGGER rechazar_gasto BEFORE INSERT ON GastosNuevoAlquiler FOR EACH ROW "
                                         "EXECUTE FUNCTION rechazar_gasto()")}
            : QStringList{QStringLiteral("CREATE TRIGGER rechazar_gasto BEFORE INSERT ON GastosNuevoAlquiler "
                                         "BEGIN SELECT RAISE(ABORT, 'rechazado'); END")};
        // Statements with no parameters, run unprepared: the server prepares no DDL.
        QSqlQuery ddl(TDM::Conexion());
        for (const QString &sql : rechazar) QVERIFY2(ddl.exec(sql), qPrintable(ddl.lastError().text()));
        {
            TGuion guion;
            guion.s().Esperar(TTipo::Error, QStringLiteral("No se pudo realizar la operación.\r"));
            d.AAceptarExecute();
            QVERIFY2(guion.s().Completo(), qPrintable(guion.s().fallo));
        }
        ddl.exec(pg ? QStringLiteral("DROP TRIGGER rechazar_gasto ON GastosNuevoAlquiler") : QStringLiteral("DROP TRIGGER rechazar_gasto"));
        if (pg) ddl.exec(QStringLiteral("DROP FUNCTION rechazar_gasto()"));
        QVERIFY(d.result() != int(QDialog::Accepted));
        QVERIFY(Leer(QStringLiteral("SELECT idAlquiler FROM Alquileres WHERE idInquilino = :id"), inquilino).isNull());
        QCOMPARE(Leer(QStringLiteral("SELECT idEstado FROM Inmuebles WHERE idInmueble = :id"), idInmueble).toInt(), 1);
        QVERIFY(d.Listas().gastos.HayCambios());
        d.AAceptarExecute();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(!d.Listas().HayCambios());
        const int id = d.GetNuevoIdAlquiler();
        QCOMPARE(Leer(QStringLiteral("SELECT COUNT(*) FROM Alquileres WHERE idInquilino = :id"), inquilino).toInt(), 1);
        QCOMPARE(Leer(QStringLiteral("SELECT descripcion FROM GastosNuevoAlquiler WHERE idAlquiler = :id"), id).toString(),
                 QStringLiteral("Sellado"));
    }

    // The property opened from a contract: a renegotiated contract's
    // property cannot have its operations changed or removed there, and a
    // save of that contract keeps its rent even when the property's price
    // moved meanwhile; a contract never renegotiated takes the current price.
    void inmuebleDesdeContrato_data()
    {
        QTest::addColumn<bool>("renegociado");
        QTest::addColumn<QString>("alquiler");
        QTest::newRow("renegociado") << true << "70000";
        QTest::newRow("sin renegociar") << false << "80000";
    }
    void inmuebleDesdeContrato()
    {
        QFETCH(bool, renegociado);
        QFETCH(QString, alquiler);
        const int id = FixturaAlquiler::Contrato({}, Codigo());
        const int idInmueble = Leer(QStringLiteral("SELECT idInmueble FROM Alquileres WHERE idAlquiler = :id"), id).toInt();
        EjecutarSQL(QStringLiteral("INSERT INTO OperacionesDeInmueble (idInmueble, idOperacion, precio, idMoneda, porcComisionInmo) "
                                   "VALUES (:id, 1, 70000, 1, 5)"), {{QStringLiteral("id"), idInmueble}});
        EjecutarSQL(QStringLiteral("UPDATE Alquileres SET montoAlquiler = 70000 WHERE idAlquiler = :id"), {{QStringLiteral("id"), id}});
        if (renegociado)
            EjecutarSQL(QStringLiteral("INSERT INTO HistorialRenegociaciones (idAlquiler, fecha, precio, idMoneda, porcComisionInmo) "
                                       "VALUES (:id, :f, 50000, 1, 5)"), {{QStringLiteral("id"), id}, {QStringLiteral("f"), QDate(2024, 7, 1)}});
        RegistroClientes::Registrar();
        struct TQuitar {
            ~TQuitar() { RegistroVentanas::Quitar(QStringLiteral("TFInmuebleABM")); }
        } quitar;
        TFAlquilerABM d;
        d.Inicializar(u'M', id);
        bool visto = false, modificar = false, eliminar = false, agregar = false;
        QTimer t;
        t.setInterval(10);
        QObject::connect(&t, &QTimer::timeout, [&] {
            auto *e = qobject_cast<TFInmuebleABM *>(QApplication::activeModalWidget());
            if (!e) return;
            visto = true;
            modificar = !e->POperaciones->BModificarOperacion->isHidden() && e->POperaciones->AModificarOperacion->isEnabled();
            eliminar = !e->POperaciones->BEliminarOperacion->isHidden() && e->POperaciones->AEliminarOperacion->isEnabled();
            agregar = !e->POperaciones->BAgregarOperacion->isHidden();
            // The property's price moves outside any negotiation.
            EjecutarSQL(QStringLiteral("UPDATE OperacionesDeInmueble SET precio = 80000 WHERE idInmueble = :id"),
                        {{QStringLiteral("id"), idInmueble}});
            e->reject();
        });
        t.start();
        d.AModificarInmExecute();
        t.stop();
        QVERIFY(visto);
        QCOMPARE(modificar, !renegociado);
        QCOMPARE(eliminar, !renegociado);
        QVERIFY(agregar);
        d.AAceptarExecute();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(Currency::FromVariant(Leer(QStringLiteral("SELECT montoAlquiler FROM Alquileres WHERE idAlquiler = :id"), id)),
                 Currency::Parse(alquiler));
    }

    // A rented property is refused for a new contract and left unchosen.
    void inmuebleNoDisponible()
    {
        const QString codigo = Codigo();
        InmuebleEnAlquiler(codigo, 3);
        TFAlquilerABM d;
        d.Inicializar(u'A', 0);
        TGuion g;
        g.s().Esperar(TTipo::Advertencia, QString::fromUtf8("El inmueble seleccionado no está disponible para alquilar"));
        d.SetCodigoInmueble(codigo);
        QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo));
        QVERIFY(d.ECodigoInm->text().isEmpty());
    }

    // "Sin límite" hides the duration; unticking it leaves the duration to type again.
    void sinLimite()
    {
        TFAlquilerABM d;
        d.Inicializar(u'A', 0);
        d.EDuracion->setText(QStringLiteral("24"));
        d.CBSinLimite->setChecked(true);
        QVERIFY(d.EDuracion->isHidden());
        QCOMPARE(d.LFin->text(), QString::fromUtf8("Sin límite"));
        d.CBSinLimite->setChecked(false);
        QVERIFY(d.EDuracion->text().isEmpty());
        QCOMPARE(d.LFin->text(), QStringLiteral("../../.."));
        TGuion g;
        g.s().Esperar(TTipo::Advertencia, QStringLiteral("Antes de indicar los ajustes"));
        d.AAgregarAjusteExecute();
        QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo));
    }

    // The expenses window closes at once without changes; after one it asks,
    // and a "No" keeps it open.
    void salirConCambios()
    {
        const int id = ContratoConListas(Codigo());
        TFAlquilerABM d;
        d.Inicializar(u'X', id);
        d.show();
        TGuion g;
        g.s().Esperar(TTipo::Confirmacion, QStringLiteral("ELIMINAR el Gasto"), 1);
        g.s().Esperar(TTipo::Confirmacion, QString::fromUtf8("Desea salir sin aplicar"), 0);
        d.AEliminarGastoExecute();
        QVERIFY(d.GastosCambiados());
        d.reject();
        QVERIFY(d.isVisible());
        QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo));

        TFAlquilerABM sinCambios;
        sinCambios.Inicializar(u'X', id);
        sinCambios.show();
        sinCambios.reject();
        QVERIFY(!sinCambios.isVisible());
    }

    // A guarantor is required, and one already on the contract is refused
    // while the dialog stays open.
    void garante_data()
    {
        QTest::addColumn<bool>("conPersona");
        QTest::addColumn<bool>("repetido");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("vacío") << false << false << QString::fromUtf8("Debe indicar la persona que hará de garante.");
        QTest::newRow("repetido") << true << true << QStringLiteral("Ana ya es garante de este contrato.");
        QTest::newRow("aceptado") << true << false << QString();
    }
    void garante()
    {
        QFETCH(bool, conPersona);
        QFETCH(bool, repetido);
        QFETCH(QString, mensaje);
        const int persona = FixturaAlquiler::Persona(QStringLiteral("Ana"));
        TFilasEnCache garantias;
        if (repetido) garantias.Agregar(AlquilerABM::FilaGarantia(persona, QStringLiteral("Ana"), {}, {}, {}));
        TFGaranteABM d;
        d.Inicializar(u'A');
        QCOMPARE(d.Titulo(), QStringLiteral("Nuevo Garante"));
        d.SetControl([&garantias](int id) { return AlquilerABM::ControlarGaranteRepetido(garantias, id); });
        if (conPersona) d.Garante->SetIdPersona(persona);
        TGuion g;
        if (!mensaje.isEmpty()) g.s().Esperar(TTipo::Advertencia, mensaje);
        d.AAceptarExecute();
        QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo));
        QCOMPARE(d.result(), mensaje.isEmpty() ? int(QDialog::Accepted) : int(QDialog::Rejected));
        if (mensaje.isEmpty()) QCOMPARE(d.Nombre(), QStringLiteral("Ana"));
    }

    // Recording a payment: only the payment is open, the payment number back to 0.
    void gastoPago()
    {
        TFGastoContratoABM d;
        d.Inicializar(u'P', {{QStringLiteral("idTipoGastoContrato"), 1}, {QStringLiteral("descripcion"), QStringLiteral("Sellado")},
                             {QStringLiteral("monto"), QStringLiteral("1000")}, {QStringLiteral("cobrarEnNroPago"), 3}});
        QCOMPARE(d.Titulo(), QStringLiteral("Asentar Pago"));
        QCOMPARE(d.SENroPago->value(), 0);
        QVERIFY(d.CBFechaPago->isChecked() && !d.CBFechaPago->isEnabled());
        QVERIFY(d.MFEMontoPagado->isEnabled() && d.DTPFechaPago->isEnabled());
        QVERIFY(d.MEDescripcion->isReadOnly() && d.MFEMonto->isReadOnly() && !d.CBTipo->isEnabled());
        QCOMPARE(d.DTPFechaPago->date(), QDate::currentDate());
        QCOMPARE(d.Validar(), QStringList{QString::fromUtf8("- Falta indicar el monto pagado.")});
    }

    // A reservation's credit, and the retention choice shown only for a deposit.
    void gastoReservaYDeposito()
    {
        TFGastoContratoABM d;
        d.Inicializar(u'A');
        QVERIFY(d.RGRetiene->isHidden());
        d.CargarReserva(Currency::FromInt(1500));
        const AlquilerABM::TGasto g = d.Gasto();
        QCOMPARE(g.idTipoGastoContrato, 6);
        QCOMPARE(g.descripcion, QStringLiteral("Reserva"));
        QCOMPARE(g.monto, Currency::FromInt(-1500));
        d.CBTipo->setCurrentIndex(d.CBTipo->findData(7));
        QVERIFY(!d.RGRetiene->isHidden());
        d.CBTipo->setCurrentIndex(d.CBTipo->findData(1));
        QVERIFY(d.RGRetiene->isHidden());
    }

    // The services of an ended contract are shown, not changed; an active
    // one's changes are written when accepted.
    void servicios()
    {
        const int terminado = FixturaAlquiler::Contrato({{QStringLiteral("activo"), 0}}, Codigo());
        TFTitularidadDeServicios s;
        s.Inicializar(terminado);
        QVERIFY(s.SoloLectura());
        QVERIFY(s.PBotones->isHidden());

        const int activo = FixturaAlquiler::Contrato({}, Codigo());
        TFTitularidadDeServicios a;
        a.Inicializar(activo);
        QVERIFY(!a.SoloLectura());
        a.Servicios()->Agregar(TitularidadDeServicios::Fila(QStringLiteral("Luz"), false));
        a.AAceptarExecute();
        QCOMPARE(Leer(QStringLiteral("SELECT servicio FROM titularidadDeServicios WHERE idAlquiler = :id"), activo).toString(),
                 QStringLiteral("Luz"));
    }
};

HALVORIN_PRUEBA(TstContratoVentanas)
#include "tst_contrato_ventanas.moc"
