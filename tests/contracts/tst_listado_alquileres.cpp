// The contract list's rules: which contracts each filter lists, how a row
// reads and is painted, the payments of the printed listing, the user's
// search column and column layout, which actions a state allows, and the
// list's own writes (delete with its children, archive, cancel).
// One set of contracts, named by what makes each one different, serves the
// filter cases; the write cases build their own.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "FixturaAlquileres.h"
#include "base/Error.h"
#include "db/ConsultaLista.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include <QSqlQuery>
#include "session/Globales.h"
#include "contracts/rules/Alquileres.h"
#include <QTest>
#include <memory>

using namespace Alquileres;
using F = TFiltrosAlquileres;
Q_DECLARE_METATYPE(Alquileres::TFiltrosAlquileres)

namespace {
// The day every filter case is run on.
const QDate Hoy(2025, 6, 15);

QVariant Escalar(const QString &sql, const QVariantMap &valores = {})
{
    TConsulta q(sql);
    q.Bind(valores);
    return q.Escalar();
}

void Ejecutar(const QString &sql, const QVariantMap &valores = {})
{
    TConsulta q(sql);
    q.Bind(valores);
    q.Exec();
}

// A contract whose tenant bears `nombre`, so a case can name it.
int Contrato(const QString &nombre, const QVariantMap &cambios = {})
{
    const int id = FixturaAlquiler::Contrato(cambios);
    Ejecutar(QStringLiteral("UPDATE Personas SET Nombre = :n WHERE idPersona = (SELECT idInquilino FROM Alquileres "
                            "WHERE idAlquiler = :a)"),
             {{"n", nombre}, {"a", id}});
    return id;
}

void PagoAlDia(int alquiler, const QString &proxVto)
{
    FixturaAlquiler::Pago(alquiler, QStringLiteral("1:1:1/2025:") + proxVto);
}

struct TListado {
    QStringList inquilinos; // sorted
    QList<QVariantMap> filas;
};

TListado Listar(const F &filtro, const QString &campo = {}, const QString &patron = {})
{
    TConsultaLista q;
    q.Plantilla().SetSQL(SQLInforme());
    AplicarFiltro(q.Plantilla(), filtro, UsuarioActual.idEmpresa, Hoy);
    q.Plantilla().SetBusqueda(campo, patron);
    q.Abrir();
    q.LeerHasta(1 << 20);
    TListado l;
    for (int i = 0; i < q.rowCount(); ++i) {
        l.filas << q.Fila(i);
        l.inquilinos << q.Valor(i, QStringLiteral("Inquilino")).toString();
    }
    l.inquilinos.sort();
    return l;
}

QVariantMap FilaDe(const TListado &l, const QString &inquilino)
{
    for (const QVariantMap &f : l.filas)
        if (Campo(f, QStringLiteral("Inquilino")).toString() == inquilino) return f;
    return {};
}

QStringList Nombres(const char *lista)
{
    QStringList l = QString::fromUtf8(lista).split(u' ', Qt::SkipEmptyParts);
    l.sort();
    return l;
}
}

class TstListadoAlquileres : public QObject {
    Q_OBJECT
    std::unique_ptr<TBaseDePrueba> m_base;
    int m_entidad = 0;
    int m_propietarioVence = 0;

private slots:
    void initTestCase()
    {
        m_base = std::make_unique<TBaseDePrueba>();
        m_entidad = FixturaAlquiler::Insertar(
            QStringLiteral("INSERT INTO EntidadesRecaudadoras (nombre, enteFiscal, idEmpresa) VALUES ('Ente', 1, 1) RETURNING idRecaudadora"), {});
        // Start 15/01/2024, 24 months: ends 14/01/2026.
        PagoAlDia(Contrato("alDia", {{"idRecaudadora", m_entidad}}), "2025-07-10");
        PagoAlDia(Contrato("deuda"), "2025-06-14");
        // Ends 30/06/2025, inside one month of the 15th of June.
        const int vence = Contrato("vence", {{"fecha", QDate(2023, 7, 1)}});
        PagoAlDia(vence, "2025-07-10");
        m_propietarioVence = Escalar("SELECT I.idPropietario FROM Alquileres A JOIN Inmuebles I ON I.idInmueble = A.idInmueble "
                                     "WHERE A.idAlquiler = :a", {{"a", vence}}).toInt();
        PagoAlDia(Contrato("sinLimite", {{"sinLimite", 1}, {"duracionContrato", 0}}), "2025-07-10");
        // A guaranteed month the tenant still owes, not yet paid to the owner.
        const int garantizado = Contrato("garantizado");
        PagoAlDia(garantizado, "2025-07-10");
        FixturaAlquiler::Pago(garantizado, QStringLiteral("2:0:2/2025:2025-08-10"));
        Ejecutar("UPDATE PagosAlquilerEnc SET idPagoApropietario = :p WHERE idAlquiler <> :a",
                 {{"p", FixturaAlquiler::PagoPropietario(garantizado)}, {"a", garantizado}});
        Contrato("terminado", {{"activo", 0}});
        Contrato("archivado", {{"activo", 0}, {"archivado", 1}});
        // Ended long ago: "about to end" without vigentes takes it too.
        Contrato("terminoAntes", {{"activo", 0}, {"fecha", QDate(2022, 1, 1)}});
    }
    void cleanupTestCase() { m_base.reset(); }

    void filtros_data()
    {
        QTest::addColumn<F>("filtro");
        QTest::addColumn<QString>("esperados");
        const F todos = FiltroInicial(-1, false);
        F f;
        QTest::newRow("todos: terminados sí, archivados no") << todos << "alDia deuda vence sinLimite garantizado terminado terminoAntes";
        QTest::newRow("por vencer: vigentes con límite") << FiltroInicial(1, false) << "vence";
        QTest::newRow("con deuda") << FiltroInicial(-1, true) << "deuda";
        f = todos; f.cantMesesAvisoVto = 1;
        QTest::newRow("por vencer sin vigentes") << f << "vence terminoAntes";
        f = todos; f.archivados = true;
        QTest::newRow("con archivados") << f << "alDia deuda vence sinLimite garantizado terminado archivado terminoAntes";
        f = todos; f.vigentes = true;
        QTest::newRow("vigentes") << f << "alDia deuda vence sinLimite garantizado";
        f = todos; f.idRecaudadora = SinRecaudadora; f.vigentes = true;
        QTest::newRow("inmobiliaria: sin ente") << f << "deuda vence sinLimite garantizado";
        f = todos; f.idRecaudadora = m_entidad;
        QTest::newRow("un ente") << f << "alDia";
        f = todos; f.facturacionesPendientes = true;
        QTest::newRow("liquidaciones pendientes") << f << "garantizado";
        f = todos; f.garantizadosPendientes = true;
        QTest::newRow("garantizados pendientes") << f << "garantizado";
        f = todos; f.idPropietario = m_propietarioVence;
        QTest::newRow("un propietario") << f << "vence";
    }
    void filtros()
    {
        QFETCH(F, filtro);
        QFETCH(QString, esperados);
        QCOMPARE(Listar(filtro).inquilinos, Nombres(esperados.toUtf8()));
    }

    // A contract whose flags were never written (null) is active, not
    // archived and has an end date, as if each flag held its default.
    void banderasNulas()
    {
        const int vence = Escalar("SELECT A.idAlquiler FROM Alquileres A JOIN Personas P ON P.idPersona = A.idInquilino "
                                  "WHERE P.Nombre = 'vence'").toInt();
        Ejecutar("UPDATE Alquileres SET activo = NULL, archivado = NULL, sinLimite = NULL WHERE idAlquiler = :a", {{"a", vence}});
        F vigentes = FiltroInicial(-1, false);
        vigentes.vigentes = true;
        const QStringList porVencer = Listar(FiltroInicial(1, false)).inquilinos;
        const QStringList activos = Listar(vigentes).inquilinos;
        Ejecutar("UPDATE Alquileres SET activo = 1, archivado = 0, sinLimite = 0 WHERE idAlquiler = :a", {{"a", vence}});
        QCOMPARE(porVencer, Nombres("vence"));
        QCOMPARE(activos, Nombres("alDia deuda vence sinLimite garantizado"));
    }

    // The notice over the list follows the months filter.
    void aviso()
    {
        QCOMPARE(TextoAviso(FiltroInicial(1, false)), QStringLiteral(" ALQUILERES QUE FINALIZAN EN LOS PROXIMOS 1 MESES."));
        QVERIFY(TextoAviso(FiltroInicial(-1, true)).isEmpty());
    }

    // Each of the six search expressions runs on both engines.
    void busqueda_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("patron");
        QTest::addColumn<QString>("esperados");
        QTest::newRow("inquilino") << "Pinq.Nombre" << "VENC" << "vence";
        QTest::newRow("propietario") << "PProp.Nombre" << "dueñ" << "alDia deuda vence sinLimite garantizado terminado terminoAntes";
        QTest::newRow("dirección") << "I.direccion" << "martín" << "alDia deuda vence sinLimite garantizado terminado terminoAntes";
        QTest::newRow("tipo") << "TI.Nombre" << "zzz" << "";
        QTest::newRow("código") << "I.codigo" << "qq" << "";
        QTest::newRow("carpeta") << "A.numCarpeta" << "7" << "alDia deuda vence sinLimite garantizado terminado terminoAntes";
    }
    void busqueda()
    {
        QFETCH(QString, campo);
        QFETCH(QString, patron);
        QFETCH(QString, esperados);
        Ejecutar("DELETE FROM ConfiguracionBuscadorEntidad");
        Ejecutar("INSERT INTO ConfiguracionBuscadorEntidad (idUsuario, idEntidad, campoDeBusqueda) VALUES (:u, 1, :c)",
                 {{"u", UsuarioActual.idUsuario}, {"c", campo}});
        const QString expresion = CampoBusquedaDelUsuario(UsuarioActual.idUsuario, true);
        QVERIFY(CamposBusqueda().contains(expresion));
        QCOMPARE(Listar(FiltroInicial(-1, false), expresion, patron).inquilinos, Nombres(esperados.toUtf8()));
    }

    // A stored search column is taken only when it is one of the list's own.
    void campoDeBusqueda_data()
    {
        QTest::addColumn<bool>("configurar");
        QTest::addColumn<QVariant>("guardado");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("propio") << true << QVariant("I.direccion") << "I.direccion";
        QTest::newRow("carpeta") << true << QVariant("A.numCarpeta") << "CAST(A.numCarpeta AS VARCHAR(20))";
        QTest::newRow("sin fila") << true << QVariant() << "Pinq.Nombre";
        QTest::newRow("nulo") << true << QVariant(QMetaType(QMetaType::QString)) << "Pinq.Nombre";
        QTest::newRow("ajeno") << true << QVariant("1=1) OR (1=1") << "Pinq.Nombre";
        QTest::newRow("otra columna") << true << QVariant("A.montoAlquiler") << "Pinq.Nombre";
        QTest::newRow("opción apagada") << false << QVariant("I.direccion") << "Pinq.Nombre";
    }
    void campoDeBusqueda()
    {
        QFETCH(bool, configurar);
        QFETCH(QVariant, guardado);
        QFETCH(QString, esperado);
        Ejecutar("DELETE FROM ConfiguracionBuscadorEntidad");
        if (guardado.isValid())
            Ejecutar("INSERT INTO ConfiguracionBuscadorEntidad (idUsuario, idEntidad, campoDeBusqueda) VALUES (:u, 1, :c)",
                     {{"u", UsuarioActual.idUsuario}, {"c", guardado}});
        QCOMPARE(CampoBusquedaDelUsuario(UsuarioActual.idUsuario, configurar), esperado);
    }

    // Stored column moves outside the grid's columns are skipped, the rest
    // kept in the order stored; other entities do not count.
    void columnas()
    {
        Ejecutar("DELETE FROM ConfiguracionColumnasEntidad");
        const QList<QList<QVariant>> filas{{1, 3, 1}, {12, 0, 1}, {13, 2, 1}, {-1, 2, 1}, {2, QVariant(), 1}, {4, 1, 2}, {0, 12, 1}};
        for (const auto &f : filas)
            Ejecutar("INSERT INTO ConfiguracionColumnasEntidad (idUsuario, idEntidad, columna, posicion) VALUES (:u, :e, :c, :p)",
                     {{"u", UsuarioActual.idUsuario}, {"c", f[0]}, {"p", f[1]}, {"e", f[2]}});
        const QList<QPair<int, int>> esperado{{1, 3}, {12, 0}, {0, 12}};
        QCOMPARE(MovimientosDeColumnas(UsuarioActual.idUsuario, true, 13), esperado);
        QVERIFY(MovimientosDeColumnas(UsuarioActual.idUsuario, false, 13).isEmpty());
    }

    // How a row reads and is painted, around the due date.
    void vista_data()
    {
        QTest::addColumn<QVariantMap>("fila");
        QTest::addColumn<QString>("proxVto");
        QTest::addColumn<QString>("fechaFin");
        QTest::addColumn<QString>("duracion");
        QTest::addColumn<int>("estado");
        QTest::addColumn<int>("color");
        const QVariantMap base{{"activo", 1}, {"ProxVto", Hoy}, {"Saldo", "0"}, {"sinLimite", 0},
                               {"VencimientoContrato", QDate(2026, 1, 14)}, {"duracionContrato", 24}, {"idRescision", QVariant()}};
        auto con = [&base](const QVariantMap &cambios) {
            QVariantMap f = base;
            for (auto it = cambios.begin(); it != cambios.end(); ++it) f[it.key()] = it.value();
            return f;
        };
        const int alDia = int(TEstadoFila::AlDia), deuda = int(TEstadoFila::ConDeuda), fin = int(TEstadoFila::Finalizado);
        const int verde = int(TColorFila::Verde), rojo = int(TColorFila::Rojo), azul = int(TColorFila::Azul);
        QTest::newRow("vence hoy, saldo 0") << base << "15/06/2025" << "14/01/2026" << "24" << alDia << verde;
        QTest::newRow("venció ayer") << con({{"ProxVto", Hoy.addDays(-1)}}) << "14/06/2025" << "14/01/2026" << "24" << deuda << rojo;
        QTest::newRow("vence hoy, fecha como texto") << con({{"ProxVto", "2025-06-15"}}) << "15/06/2025" << "14/01/2026" << "24" << alDia << verde;
        QTest::newRow("saldo antes del vencimiento: rojo y al día")
            << con({{"ProxVto", Hoy.addDays(5)}, {"Saldo", "100.5"}}) << "20/06/2025" << "14/01/2026" << "24" << alDia << rojo;
        QTest::newRow("terminado") << con({{"activo", 0}, {"ProxVto", Hoy.addDays(-90)}}) << "Terminado" << "14/01/2026" << "24" << fin << azul;
        QTest::newRow("sin límite") << con({{"sinLimite", 1}, {"VencimientoContrato", QVariant()}, {"duracionContrato", 0}})
                                    << "15/06/2025" << "Sin Limite" << "Sin Limite" << alDia << verde;
        QTest::newRow("rescindido") << con({{"idRescision", 4}, {"fechaRescicion", QDate(2025, 9, 30)}, {"nroPagoRescicion", 21}})
                                    << "15/06/2025" << "30/09/2025" << "21" << alDia << verde;
    }
    void vista()
    {
        QFETCH(QVariantMap, fila);
        const TVistaFila v = VistaDeFila(fila, Hoy);
        QTEST(v.proxVto, "proxVto");
        QTEST(v.fechaFin, "fechaFin");
        QTEST(v.duracion, "duracion");
        QTEST(int(v.estado), "estado");
        QTEST(int(v.color), "color");
    }

    // The row as the query gives it: a rescinded contract and one without limit.
    void vistaDesdeLaConsulta()
    {
        const int rescindido = Contrato("rescindido");
        Ejecutar("INSERT INTO RescisionesAlquilerEnc (idAlquiler, fecha, nroPago) VALUES (:a, :f, 17)",
                 {{"a", rescindido}, {"f", QDate(2025, 5, 31)}});
        F f = FiltroInicial(-1, false);
        f.idInquilino = Escalar("SELECT idInquilino FROM Alquileres WHERE idAlquiler = :a", {{"a", rescindido}}).toInt();
        TVistaFila v = VistaDeFila(FilaDe(Listar(f), "rescindido"), Hoy);
        QCOMPARE(v.fechaFin, QStringLiteral("31/05/2025"));
        QCOMPARE(v.duracion, QStringLiteral("17"));
        // Stored first due date 10/01, start 15/01: the next due date is the start.
        QCOMPARE(v.proxVto, QStringLiteral("15/01/2024"));
        QCOMPARE(int(v.color), int(TColorFila::Rojo));
        Ejecutar("DELETE FROM RescisionesAlquilerEnc WHERE idAlquiler = :a", {{"a", rescindido}});
        EliminarAlquiler(rescindido);

        const QVariantMap sinLimite = FilaDe(Listar(FiltroInicial(-1, false)), "sinLimite");
        v = VistaDeFila(sinLimite, Hoy);
        QCOMPARE(v.fechaFin, QStringLiteral("Sin Limite"));
        QCOMPARE(v.duracion, QStringLiteral("Sin Limite"));
        QCOMPARE(Campo(sinLimite, "LimiteContrato").toString(), QStringLiteral("Sin Límite"));
        const QVariantMap terminado = FilaDe(Listar(FiltroInicial(-1, false)), "terminado");
        QCOMPARE(VistaDeFila(terminado, Hoy).proxVto, QStringLiteral("Terminado"));
        QCOMPARE(int(VistaDeFila(terminado, Hoy).color), int(TColorFila::Azul));
    }

    // The printed listing reads a chunk of contracts at a time: the list's
    // rows in its order (the row before the one asked still readable), each
    // with every payment of its own and only those, whatever the chunk; the
    // payments newest instalment first, with the payments filter.
    void lecturaDelListado_data()
    {
        QTest::addColumn<int>("porTanda");
        QTest::newRow("uno por tanda") << 1;
        QTest::newRow("dos por tanda") << 2;
        QTest::newRow("todos en una") << 500;
    }
    void lecturaDelListado()
    {
        QFETCH(int, porTanda);
        TConsultaLista q;
        q.Plantilla().SetSQL(SQLInforme());
        F f = FiltroInicial(-1, false);
        AplicarFiltro(q.Plantilla(), f, UsuarioActual.idEmpresa, Hoy);
        q.Plantilla().SetOrden({QStringLiteral("idAlquiler")}, true);
        q.Abrir();
        q.LeerHasta(1 << 20);
        QVERIFY(q.rowCount() > 2);
        {
            TLecturaListado l(q.Plantilla(), q.CamposResultado(), f, Hoy, true, porTanda);
            int n = 0;
            for (; l.Hay(n); ++n) {
                const QVariant id = q.Valor(n, QStringLiteral("idAlquiler"));
                QCOMPARE(Campo(l.Contrato(n), "idAlquiler").toInt(), id.toInt());
                if (n > 0) QCOMPARE(Campo(l.Contrato(n - 1), "idAlquiler").toInt(), q.Valor(n - 1, QStringLiteral("idAlquiler")).toInt());
                QCOMPARE(l.Pagos(n).size(), Escalar("SELECT COUNT(*) FROM PagosAlquilerEnc WHERE idAlquiler = :a", {{"a", id}}).toInt());
                for (const QVariantMap &p : l.Pagos(n)) QCOMPARE(Campo(p, "idAlquiler").toInt(), id.toInt());
            }
            QCOMPARE(n, q.rowCount());
            QCOMPARE(l.Leidas(), n);
        }
        q.Plantilla().SetBusqueda(QStringLiteral("Pinq.Nombre"), QStringLiteral("garant"));
        const auto pagos = [&](const F &filtro) {
            TLecturaListado l(q.Plantilla(), q.CamposResultado(), filtro, Hoy, true, porTanda);
            const bool uno = l.Hay(0) && !l.Hay(1);
            return uno ? l.Pagos(0) : QList<QVariantMap>();
        };
        const QList<QVariantMap> lista = pagos(f);
        QCOMPARE(lista.size(), 2);
        QCOMPARE(Campo(lista[0], "NroPago").toInt(), 2);
        QCOMPARE(Campo(lista[1], "NroPago").toInt(), 1);
        QCOMPARE(Campo(lista[1], "HonorariosFacturados").toString(), QStringLiteral("NO"));
        f.garantizadosPendientes = true;
        const QList<QVariantMap> pendientes = pagos(f);
        QCOMPARE(pendientes.size(), 1);
        QCOMPARE(Campo(pendientes[0], "NroPago").toInt(), 2);
    }

    void habilitacion_data()
    {
        QTest::addColumn<bool>("lectura");
        QTest::addColumn<bool>("hayFilas");
        QTest::addColumn<bool>("activo");
        QTest::addColumn<QString>("habilitadas"); // agregar modificar eliminar archivar cancelar renovar
        QTest::newRow("activo") << false << true << true << "111010";
        QTest::newRow("terminado") << false << true << false << "100101";
        QTest::newRow("lista vacía") << false << false << true << "100000";
        QTest::newRow("lectura, activo") << true << true << true << "000000";
        QTest::newRow("lectura, terminado") << true << true << false << "000000";
    }
    void habilitacion()
    {
        QFETCH(bool, lectura);
        QFETCH(bool, hayFilas);
        QFETCH(bool, activo);
        const THabilitacion h = Habilitacion(lectura, hayFilas, activo);
        QString s;
        for (bool b : {h.agregar, h.modificar, h.eliminar, h.archivar, h.cancelar, h.renovar}) s += b ? u'1' : u'0';
        QTEST(s, "habilitadas");
    }

    // Delete: refused with payments; otherwise every child goes with the
    // contract in one transaction, and only an active contract gives its
    // property back.
    void eliminar_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<int>("estadoInmueble");
        QTest::newRow("activo") << "activo" << 1;
        QTest::newRow("terminado: el inmueble sigue como está") << "terminado" << 3;
        QTest::newRow("con pagos") << "pagos" << 3;
        QTest::newRow("falla a mitad") << "falla" << 3;
    }
    void eliminar()
    {
        QFETCH(QString, caso);
        QFETCH(int, estadoInmueble);
        const int id = Contrato("borrar", {{"activo", caso == "terminado" ? 0 : 1}});
        const QVariantMap a{{"a", id}};
        FixturaAlquiler::Ajuste(id, QStringLiteral("13-24:1000"));
        FixturaAlquiler::Gasto(id, QStringLiteral("1:500::1"));
        FixturaAlquiler::Concepto(id, QStringLiteral("3/2024:100"));
        const int garante = FixturaAlquiler::Persona(QStringLiteral("Garante"));
        Ejecutar("INSERT INTO GarantiasDeAlquiler (idAlquiler, idGarante) VALUES (:a, :g)", {{"a", id}, {"g", garante}});
        for (const char *t : {"titularidadDeServicios", "BonificacionesDeAlquiler", "HistorialRenegociaciones", "AlarmasDeAlquiler",
                              "AlarmasDeLiquidacion"})
            Ejecutar(QStringLiteral("INSERT INTO %1 (idAlquiler) VALUES (:a)").arg(QLatin1String(t)), a);
        Ejecutar("INSERT INTO ConceptosProgramadosPropietarios (idAlquiler, idEmpresa) VALUES (:a, 1)", a);
        const int rescision = FixturaAlquiler::Insertar(
            "INSERT INTO RescisionesAlquilerEnc (idAlquiler, fecha, nroPago) VALUES (:a, '2025-01-31', 12) RETURNING idRescision", a);
        Ejecutar("INSERT INTO RescisionesAlquilerDet (idRescision, monto) VALUES (:r, 10)", {{"r", rescision}});
        if (caso == "pagos") FixturaAlquiler::Pago(id, QStringLiteral("1:0::"));
        // A row no delete step knows about makes the last delete fail.
        if (caso == "falla") {
            QSqlQuery ddl(TDM::Conexion());
            QVERIFY(ddl.exec("CREATE TABLE IF NOT EXISTS Bloqueo (idAlquiler INTEGER REFERENCES Alquileres(idAlquiler))"));
            Ejecutar("INSERT INTO Bloqueo (idAlquiler) VALUES (:a)", a);
        }
        const QStringList hijas{"AjustesDeAlquiler", "GastosNuevoAlquiler", "ConceptosProgramadosInquilinos", "GarantiasDeAlquiler",
                                "titularidadDeServicios", "BonificacionesDeAlquiler", "HistorialRenegociaciones",
                                "AlarmasDeAlquiler", "AlarmasDeLiquidacion", "ConceptosProgramadosPropietarios",
                                "RescisionesAlquilerEnc", "Alquileres"};
        auto quedan = [&] {
            QStringList l;
            for (const QString &t : hijas)
                if (Escalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE idAlquiler = :a").arg(t), a).toInt()) l << t;
            if (Escalar("SELECT COUNT(*) FROM RescisionesAlquilerDet WHERE idRescision = :r", {{"r", rescision}}).toInt())
                l << "RescisionesAlquilerDet";
            return l;
        };
        const int inmueble = Escalar("SELECT idInmueble FROM Alquileres WHERE idAlquiler = :a", a).toInt();
        QString error;
        try {
            EliminarAlquiler(id);
        } catch (const EZupel &e) {
            error = e.Mensaje();
        } catch (const std::exception &e) {
            error = QString::fromUtf8(e.what());
        }
        if (caso == "pagos") QCOMPARE(error, MsgConPagos);
        if (caso == "falla") QVERIFY(!error.isEmpty());
        const bool borrado = caso == "activo" || caso == "terminado";
        if (borrado) QCOMPARE(error, QString());
        QCOMPARE(quedan().isEmpty(), borrado);
        if (!borrado) QCOMPARE(quedan(), hijas + QStringList{"RescisionesAlquilerDet"});
        QCOMPARE(Escalar("SELECT idEstado FROM Inmuebles WHERE idInmueble = :i", {{"i", inmueble}}).toInt(), estadoInmueble);
        if (caso == "falla") Ejecutar("DELETE FROM Bloqueo");
    }

    // Archive refuses an active contract; cancel ends it and freezes the
    // property description and owner name of the day.
    void archivarYCancelar()
    {
        const int activo = Contrato("cancelar");
        QVERIFY_THROWS_EXCEPTION(EZupel, ArchivarAlquiler(activo));
        try {
            ArchivarAlquiler(activo);
        } catch (const EZupel &e) {
            QCOMPARE(e.Mensaje(), MsgArchivarActivo);
        }
        const int inmueble = Escalar("SELECT idInmueble FROM Alquileres WHERE idAlquiler = :a", {{"a", activo}}).toInt();
        CancelarAlquiler(activo, QDate(2025, 6, 1), QStringLiteral("Se muda al exterior"));
        const QVariantMap a{{"a", activo}};
        QCOMPARE(Escalar("SELECT activo FROM Alquileres WHERE idAlquiler = :a", a).toInt(), 0);
        QCOMPARE(Escalar("SELECT cancelado FROM Alquileres WHERE idAlquiler = :a", a).toInt(), 1);
        QCOMPARE(Escalar("SELECT fechaCancelacion FROM Alquileres WHERE idAlquiler = :a", a).toDate(), QDate(2025, 6, 1));
        QCOMPARE(Escalar("SELECT motivoCancelacion FROM Alquileres WHERE idAlquiler = :a", a).toString(), QStringLiteral("Se muda al exterior"));
        QVERIFY(Escalar("SELECT descInternaInmueble FROM Alquileres WHERE idAlquiler = :a", a).toString().contains("San Martín 100"));
        QCOMPARE(Escalar("SELECT NombrePropietario FROM Alquileres WHERE idAlquiler = :a", a).toString(), QStringLiteral("Dueño"));
        QCOMPARE(Escalar("SELECT idEstado FROM Inmuebles WHERE idInmueble = :i", {{"i", inmueble}}).toInt(), 1);
        // The frozen texts stay when the property and its owner change.
        Ejecutar("UPDATE Inmuebles SET direccion = 'Otra 1' WHERE idInmueble = :i", {{"i", inmueble}});
        Ejecutar("UPDATE Personas SET Nombre = 'Otro dueño' WHERE idPersona = (SELECT idPropietario FROM Inmuebles WHERE idInmueble = :i)",
                 {{"i", inmueble}});
        F f = FiltroInicial(-1, false);
        f.idInquilino = Escalar("SELECT idInquilino FROM Alquileres WHERE idAlquiler = :a", a).toInt();
        const QVariantMap fila = FilaDe(Listar(f), "cancelar");
        QVERIFY(Campo(fila, "DescripcionInterna").toString().contains("San Martín 100"));
        QCOMPARE(Campo(fila, "Propietario").toString(), QStringLiteral("Dueño"));
        ArchivarAlquiler(activo);
        QCOMPARE(Escalar("SELECT archivado FROM Alquileres WHERE idAlquiler = :a", a).toInt(), 1);
        EliminarAlquiler(activo);
    }
};

HALVORIN_PRUEBA_SIN_VENTANAS(TstListadoAlquileres)
#include "tst_listado_alquileres.moc"
