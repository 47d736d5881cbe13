// The one writer of cash movements and the collecting entities' rules: the
// kind and sign of a movement, the checks of a row, the closed-row refusals,
// the transaction a write joins, the lists' entity filter and totals, the
// rental reservation's cash movement, the entities' flags, in-use check and
// delete, and the in-use list kept complete against the catalogue.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "FixturaAlquileres.h"
#include "FixturaCaja.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "ledger/rules/EntidadesRecaudadoras.h"
#include "ledger/rules/EntradaSalida.h"
#include "contracts/rules/ReservaDeAlquilerABM.h"
#include "db/Consulta.h"
#include "db/Transaccion.h"
#include <QSet>
#include <QTest>
#include <memory>

using namespace EntradaSalida;
using namespace FixturaCaja;

namespace {
Currency M(const QString &texto) { return Currency::Parse(texto); }

template <class F> QString Error(F &&f)
{
    try {
        f();
    } catch (const EZupel &e) {
        return e.Mensaje();
    }
    return {};
}

void Cerrar(int id)
{
    EjecutarSQL(QStringLiteral("UPDATE ENTRADA_SALIDA SET idCierre = 7 WHERE idEntradaSalida = :id"), {{QStringLiteral("id"), id}});
}

QStringList Conceptos(const QList<TFilaCaja> &filas)
{
    QStringList r;
    for (const TFilaCaja &f : filas) r << f.datos.concepto;
    return r;
}
}

class TstEntradaSalida : public QObject {
    Q_OBJECT
    std::unique_ptr<TBaseDePrueba> m_base;

private slots:
    void initTestCase() { m_base = std::make_unique<TBaseDePrueba>(); }
    void cleanupTestCase() { m_base.reset(); }

    // The sign of an amount picks the kind; the stored amount is never negative.
    void movimientoDeImporte_data()
    {
        QTest::addColumn<QString>("importe");
        QTest::addColumn<QString>("movimiento");
        QTest::addColumn<QString>("monto");
        QTest::newRow("positivo") << "1500.25" << "E" << "1500.25";
        QTest::newRow("negativo") << "-300" << "S" << "300";
        QTest::newRow("cero") << "0" << "S" << "0";
    }
    void movimientoDeImporte()
    {
        QFETCH(QString, importe);
        QFETCH(QString, movimiento);
        QFETCH(QString, monto);
        TMovimientoCaja m = MovimientoDeImporte(M(importe));
        QCOMPARE(QString(m.movimiento), movimiento);
        QCOMPARE(m.monto, M(monto));
        QCOMPARE(m.fecha, QDate::currentDate());
        m.concepto = QStringLiteral("Importe");
        const int id = Insertar(m);
        const TFilaCaja f = Cargar(id);
        QCOMPARE(QString(f.datos.movimiento), movimiento);
        QCOMPARE(f.datos.monto, M(monto));
        QCOMPARE(f.datos.hora, m.hora);
        QVERIFY(!f.cerrada);
        QCOMPARE(f.datos.idRecaudadora, -1);
        QCOMPARE(f.datos.idGastoFijoEmpresa, -1);
    }

    // A reservation's money left booked as a movement: a negative amount
    // is an exit of the amount made positive, with its entity.
    void movimientoDeReserva()
    {
        const int entidad = Entidad(QStringLiteral("Socio reserva"));
        ReservaDeAlquilerABM::TDatosReserva d;
        d.montoReserva = M("-300");
        d.idRecaudadora = entidad;
        const int id = Insertar(ReservaDeAlquilerABM::MovimientoDeCaja(d, QStringLiteral("Casa en Belgrano 20")));
        const TFilaCaja f = Cargar(id);
        QCOMPARE(QString(f.datos.movimiento), QStringLiteral("S"));
        QCOMPARE(f.datos.monto, M("300"));
        QCOMPARE(f.datos.idRecaudadora, entidad);
        QCOMPARE(f.datos.concepto, QStringLiteral("Reserva de alquiler - Casa en Belgrano 20"));
        d.idRecaudadora = 0;
        d.montoReserva = M("1200");
        const TMovimientoCaja sin = ReservaDeAlquilerABM::MovimientoDeCaja(d, QStringLiteral("x"));
        QCOMPARE(sin.idRecaudadora, -1);
        QCOMPARE(QString(sin.movimiento), QStringLiteral("E"));
    }

    // A row the writer refuses is never written.
    void verificar_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("monto");
        QTest::addColumn<QString>("hora");
        QTest::addColumn<bool>("fecha");
        QTest::addColumn<QString>("horaGuardada"); // empty: refused
        QTest::newRow("entrada") << "E" << "10" << "09:05" << true << "09:05";
        QTest::newRow("hora en blanco") << "S" << "10" << "" << true << "  :  ";
        QTest::newRow("hora de la mascara vacia") << "S" << "10" << "  :  " << true << "  :  ";
        QTest::newRow("23:59") << "E" << "999999999" << "23:59" << true << "23:59";
        QTest::newRow("25:00") << "E" << "10" << "25:00" << true << "";
        QTest::newRow("12:60") << "E" << "10" << "12:60" << true << "";
        QTest::newRow("9:5") << "E" << "10" << "9:5" << true << "";
        QTest::newRow("monto negativo") << "S" << "-0.01" << "10:00" << true << "";
        QTest::newRow("monto excesivo") << "E" << "999999999.01" << "10:00" << true << "";
        QTest::newRow("tipo desconocido") << "X" << "10" << "10:00" << true << "";
        QTest::newRow("sin fecha") << "E" << "10" << "10:00" << false << "";
    }
    void verificar()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, monto);
        QFETCH(QString, hora);
        QFETCH(bool, fecha);
        QFETCH(QString, horaGuardada);
        TMovimientoCaja m = Movimiento(tipo.at(0), "0");
        m.monto = M(monto);
        m.hora = hora;
        if (!fecha) m.fecha = QDate();
        const int antes = CantidadCaja();
        int id = 0;
        const QString error = Error([&] { id = Insertar(m); });
        if (horaGuardada.isEmpty()) {
            QVERIFY(!error.isEmpty());
            QCOMPARE(CantidadCaja(), antes);
            return;
        }
        QCOMPARE(error, QString());
        QCOMPARE(Cargar(id).datos.hora, horaGuardada);
    }

    // The concept is cut at the column's width on every engine.
    void conceptoLargo()
    {
        const int id = Insertar(Movimiento(u'E', "5", QString(300, u'x')));
        QCOMPARE(Cargar(id).datos.concepto.size(), 250);
    }

    // The audit column keeps the letter of the mode the movement was written
    // in: 'A' for a new one, 'M' once modified.
    void letraDeAuditoria()
    {
        const int id = Insertar(Movimiento(u'E', "5", QStringLiteral("Auditada")));
        const auto estado = [id] {
            TConsulta q(QStringLiteral("SELECT estado FROM ENTRADA_SALIDA WHERE idEntradaSalida = :id"));
            q.Bind(QStringLiteral("id"), id);
            return q.Escalar().toString().trimmed();
        };
        QCOMPARE(estado(), QStringLiteral("A"));
        Modificar(id, Movimiento(u'E', "6", QStringLiteral("Auditada")));
        QCOMPARE(estado(), QStringLiteral("M"));
    }

    // Modify rewrites the row but never its kind; a modify or delete of a
    // closed row is refused with the kind's text and changes nothing.
    void cerradas_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("modificar");
        QTest::addColumn<QString>("eliminar");
        QTest::newRow("entrada") << "E" << "No puede modificar la Entrada, la misma pertenece a una caja cerrada."
                                 << "No puede eliminar la Entrada, la misma pertenece a una caja cerrada.";
        QTest::newRow("salida") << "S" << "No puede modificar la Salida, la misma pertenece a una caja cerrada."
                                << "No puede eliminar la Salida, la misma pertenece a una caja cerrada.";
    }
    void cerradas()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, modificar);
        QFETCH(QString, eliminar);
        const QChar t = tipo.at(0);
        const int abierta = Insertar(Movimiento(t, "100", QStringLiteral("Abierta")));
        TMovimientoCaja cambio = Movimiento(t == u'E' ? u'S' : u'E', "250.5", QStringLiteral("Cambiada"));
        cambio.hora = QString();
        Modificar(abierta, cambio);
        TFilaCaja f = Cargar(abierta);
        QCOMPARE(f.datos.movimiento, t);
        QCOMPARE(f.datos.monto, M("250.5"));
        QCOMPARE(f.datos.concepto, QStringLiteral("Cambiada"));
        QCOMPARE(f.datos.hora, HoraVacia);

        const int cerrada = Insertar(Movimiento(t, "100", QStringLiteral("Cerrada")));
        Cerrar(cerrada);
        QCOMPARE(TextoCerrada(u'M', t), modificar);
        QCOMPARE(TextoCerrada(u'E', t), eliminar);
        QCOMPARE(Error([&] { Modificar(cerrada, cambio); }), modificar);
        QCOMPARE(Error([&] { Eliminar(cerrada); }), eliminar);
        f = Cargar(cerrada);
        QVERIFY(f.cerrada);
        QCOMPARE(f.datos.concepto, QStringLiteral("Cerrada"));
        QCOMPARE(f.datos.monto, M("100"));

        Eliminar(abierta);
        QCOMPARE(Error([&] { Cargar(abierta); }), QStringLiteral("No se pudieron encontrar los datos requeridos!"));
        QCOMPARE(Error([&] { Eliminar(abierta); }), QStringLiteral("No se pudieron encontrar los datos requeridos!"));
    }

    // Another company's movement is neither read, changed nor deleted.
    void otraEmpresa()
    {
        EjecutarSQL(QStringLiteral("INSERT INTO Empresa (idEmpresa, Nombre, idPais, idProvincia, idLocalidad) VALUES (2, 'Otra', 1, -1, -1)"));
        const int ajeno = FixturaAlquiler::Insertar(
            QStringLiteral("INSERT INTO ENTRADA_SALIDA (Fecha, Hora, Movimiento, Concepto, Monto, idEmpresa) VALUES "
                           "(:f, '10:00', 'E', 'Ajeno', 10, 2) RETURNING idEntradaSalida"),
            {{QStringLiteral("f"), QDate(2025, 3, 10)}});
        const QString falta = QStringLiteral("No se pudieron encontrar los datos requeridos!");
        QCOMPARE(Error([&] { Cargar(ajeno); }), falta);
        QCOMPARE(Error([&] { Modificar(ajeno, Movimiento(u'E', "1")); }), falta);
        QCOMPARE(Error([&] { Eliminar(ajeno); }), falta);
        QCOMPARE(TConsulta(QStringLiteral("SELECT Concepto FROM ENTRADA_SALIDA WHERE idEntradaSalida = :id"))
                     .Bind(QStringLiteral("id"), ajeno).Escalar().toString(),
                 QStringLiteral("Ajeno"));
        QVERIFY(!Conceptos(Filas({QDate(2025, 3, 10), QDate(2025, 3, 10), -1}, u'E')).contains(QStringLiteral("Ajeno")));
        EjecutarSQL(QStringLiteral("DELETE FROM ENTRADA_SALIDA WHERE idEntradaSalida = :id"), {{QStringLiteral("id"), ajeno}});
    }

    // A write joins the save under way: rolled back with it, committed with it.
    void uneLaTransaccion()
    {
        const int antes = CantidadCaja();
        {
            TTransaccion t;
            Insertar(Movimiento(u'E', "10"));
            QCOMPARE(CantidadCaja(), antes + 1);
        }
        QCOMPARE(CantidadCaja(), antes);
        int id = 0;
        {
            TTransaccion t;
            id = Insertar(Movimiento(u'S', "10"));
            t.Confirmar();
        }
        QCOMPARE(Cargar(id).datos.monto, M("10"));
    }

    // Rows without entity, of entity 1 and of entity 2 under each choice:
    // the screen lists and the printed listing show the same rows.
    void filtroDeEntidad_data()
    {
        QTest::addColumn<int>("eleccion"); // 0: every movement; else the entity's number
        QTest::addColumn<QStringList>("entradas");
        QTest::addColumn<QStringList>("salidas");
        QTest::newRow("generalizar") << 0 << QStringList{"sin", "uno", "dos"} << QStringList{"sin S", "uno S", "dos S"};
        QTest::newRow("entidad 1") << 1 << QStringList{"uno"} << QStringList{"uno S"};
        QTest::newRow("entidad 2") << 2 << QStringList{"dos"} << QStringList{"dos S"};
    }
    void filtroDeEntidad()
    {
        QFETCH(int, eleccion);
        QFETCH(QStringList, entradas);
        QFETCH(QStringList, salidas);
        const QDate dia(2026, 5, 4);
        EjecutarSQL(QStringLiteral("DELETE FROM ENTRADA_SALIDA WHERE Fecha = :f"), {{QStringLiteral("f"), dia}});
        static int uno = 0, dos = 0;
        if (!uno) {
            uno = Entidad(QStringLiteral("Filtro uno"));
            dos = Entidad(QStringLiteral("Filtro dos"));
        }
        int hora = 0;
        for (const auto &[concepto, entidad] : {std::pair{"sin", -1}, std::pair{"uno", uno}, std::pair{"dos", dos}}) {
            for (QChar t : {Entrada, Salida}) {
                TMovimientoCaja m = Movimiento(t, "10", QLatin1String(concepto) + (t == Salida ? QStringLiteral(" S") : QString()),
                                               entidad, dia);
                m.hora = QStringLiteral("08:%1").arg(++hora, 2, 10, QLatin1Char('0'));
                Insertar(m);
            }
        }
        const TFiltroCaja f{dia, dia, eleccion == 0 ? -1 : eleccion == 1 ? uno : dos};
        QCOMPARE(Conceptos(Filas(f, Entrada)), entradas);
        QCOMPARE(Conceptos(Filas(f, Salida)), salidas);
        QStringList listado, esperado;
        for (const TFilaListadoCaja &l : Listado(f)) listado << l.concepto;
        for (int i = 0; i < entradas.size(); ++i) esperado << entradas[i] << salidas[i];
        QCOMPARE(listado, esperado);
        const TTotalesCaja t = Totales(f);
        QCOMPARE(t.entradas, M("10") * entradas.size());
        QCOMPARE(t.salidas, M("10") * salidas.size());
    }

    // Totals over the rows shown; "Desde" after "Hasta" shows nothing.
    void totales()
    {
        const QDate dia(2026, 6, 1);
        Insertar(Movimiento(u'E', "1000", QStringLiteral("a"), -1, dia));
        Insertar(Movimiento(u'E', "500", QStringLiteral("b"), -1, dia.addDays(1)));
        Insertar(Movimiento(u'S', "2000", QStringLiteral("c"), -1, dia.addDays(2)));
        TTotalesCaja t = Totales({dia, dia.addDays(2), -1});
        QCOMPARE(t.entradas, M("1500"));
        QCOMPARE(t.salidas, M("2000"));
        QCOMPARE(t.Total(), M("-500"));
        QList<TFilaListadoCaja> l = Listado({dia, dia.addDays(2), -1});
        QCOMPARE(l.size(), 3);
        QCOMPARE(l[2].tipo, QStringLiteral("Salida"));
        QCOMPARE(l[2].importe, M("-2000"));
        QCOMPARE(l[0].tipo, QStringLiteral("Entrada"));
        QCOMPARE(l[0].importe, M("1000"));
        const TFiltroCaja alReves{dia.addDays(2), dia, -1};
        QVERIFY(Filas(alReves, Entrada).isEmpty());
        QVERIFY(Filas(alReves, Salida).isEmpty());
        QVERIFY(Listado(alReves).isEmpty());
        t = Totales(alReves);
        QCOMPARE(t.Total(), Currency());
    }

    // Both cash flags together are refused; either alone or neither is fine.
    void flags_data()
    {
        QTest::addColumn<bool>("suma");
        QTest::addColumn<bool>("resta");
        QTest::addColumn<bool>("rechazada");
        QTest::newRow("ninguna") << false << false << false;
        QTest::newRow("suma") << true << false << false;
        QTest::newRow("resta") << false << true << false;
        QTest::newRow("ambas") << true << true << true;
    }
    void flags()
    {
        QFETCH(bool, suma);
        QFETCH(bool, resta);
        QFETCH(bool, rechazada);
        const QString v = EntidadesRecaudadoras::VerificarFlags(suma, resta);
        QCOMPARE(!v.isEmpty(), rechazada);
        if (rechazada) {
            const QStringList lineas = v.split(u'\n');
            QCOMPARE(lineas.size(), 2);
            QCOMPARE(lineas[0], QStringLiteral("La entidad no puede restar y sumar a la vez en caja."));
            QVERIFY(lineas[1].contains(QStringLiteral("UrlContacto"))); // no contact set: says which setting gives it
        }
    }

    // An entity named by any referring row is not deleted; one named by
    // none is.
    void enUso_data()
    {
        QTest::addColumn<QString>("referencia");
        QTest::newRow("contrato") << "Alquileres";
        QTest::newRow("reserva") << "ReservasDeAlquiler";
        QTest::newRow("movimiento de caja") << "ENTRADA_SALIDA";
        QTest::newRow("reserva de venta") << "ReservasDeVenta";
        QTest::newRow("venta") << "Ventas";
        QTest::newRow("concepto de inquilino") << "ConceptosProgramadosInquilinos";
        QTest::newRow("sin referencias") << "";
    }
    void enUso()
    {
        QFETCH(QString, referencia);
        const int id = Entidad(QStringLiteral("En uso ") + referencia);
        if (referencia == QStringLiteral("Alquileres")) {
            FixturaAlquiler::Contrato({{QStringLiteral("idRecaudadora"), id}});
        } else if (referencia == QStringLiteral("ReservasDeAlquiler")) {
            const int inmueble = FixturaAlquiler::Inmueble(FixturaAlquiler::Persona(QStringLiteral("Dueño")), QStringLiteral("EU1"),
                                                           QStringLiteral("Mitre 1"));
            FixturaAlquiler::Insertar(QStringLiteral("INSERT INTO ReservasDeAlquiler (fecha, idInmueble, idRecaudadora, idEmpresa) "
                                                     "VALUES (:f, :i, :r, 1) RETURNING idReserva"),
                                      {{QStringLiteral("f"), QDate(2025, 1, 1)}, {QStringLiteral("i"), inmueble}, {QStringLiteral("r"), id}});
        } else if (referencia == QStringLiteral("ConceptosProgramadosInquilinos")) {
            FixturaAlquiler::Insertar(QStringLiteral("INSERT INTO ConceptosProgramadosInquilinos (idAlquiler, mes, anio, monto, "
                                                     "idRecaudadora, idEmpresa) VALUES (:a, 1, 2025, 100, :r, 1) RETURNING idConcepto"),
                                      {{QStringLiteral("a"), FixturaAlquiler::Contrato()}, {QStringLiteral("r"), id}});
        } else if (referencia == QStringLiteral("ENTRADA_SALIDA")) {
            Insertar(Movimiento(u'E', "1", QStringLiteral("De la entidad"), id));
        } else if (!referencia.isEmpty()) {
            const int inmueble = FixturaAlquiler::Inmueble(FixturaAlquiler::Persona(QStringLiteral("Dueño")),
                                                           QStringLiteral("EV") + referencia.left(3), QStringLiteral("Mitre 2"));
            FixturaAlquiler::Insertar(QStringLiteral("INSERT INTO %1 (fecha, idInmueble, idRecaudadora, idEmpresa) "
                                                     "VALUES (:f, :i, :r, 1) RETURNING %2")
                                          .arg(referencia, referencia == QStringLiteral("Ventas") ? QStringLiteral("idVenta")
                                                                                                  : QStringLiteral("idReserva")),
                                      {{QStringLiteral("f"), QDate(2025, 1, 1)}, {QStringLiteral("i"), inmueble}, {QStringLiteral("r"), id}});
        }
        const bool enUso = !referencia.isEmpty();
        QCOMPARE(EntidadesRecaudadoras::TieneRelaciones(id), enUso);
        const QString error = Error([&] { EntidadesRecaudadoras::Eliminar(id); });
        QCOMPARE(error, enUso ? EntidadesRecaudadoras::TextoEnUso : QString());
        const bool sigue = TConsulta(QStringLiteral("SELECT 1 FROM EntidadesRecaudadoras WHERE idRecaudadora = :id"))
                               .Bind(QStringLiteral("id"), id).Escalar().isValid();
        QCOMPARE(sigue, enUso);
    }

    // The current company never deletes another's entity.
    void eliminarDeOtraEmpresa()
    {
        EjecutarSQL(QStringLiteral("INSERT INTO Empresa (idEmpresa, Nombre, idPais, idProvincia, idLocalidad) SELECT 3, 'Tercera', 1, -1, -1 "
                                   "WHERE NOT EXISTS (SELECT 1 FROM Empresa WHERE idEmpresa = 3)"));
        const int ajena = Entidad(QStringLiteral("Ajena"), 3);
        QVERIFY(!Error([&] { EntidadesRecaudadoras::Eliminar(ajena); }).isEmpty());
        QVERIFY(TConsulta(QStringLiteral("SELECT 1 FROM EntidadesRecaudadoras WHERE idRecaudadora = :id"))
                    .Bind(QStringLiteral("id"), ajena).Escalar().isValid());
        const QString listado = QString(EntidadesRecaudadoras::SQLListado()).replace(QStringLiteral("__FILTRO_DE_BUSQUEDA__"),
                                                                                     QStringLiteral("(0=0)"));
        TConsulta q(listado);
        q.Bind(QStringLiteral("idEmpresa"), 1).Exec();
        while (q.Next()) QVERIFY(q.Valor(0).toInt() != ajena);
    }

    // Every table with an idRecaudadora column is in the in-use list, so an
    // entity referred to anywhere is never deleted.
    void listaDeReferenciasCompleta()
    {
        const QString sql = TBaseDePrueba::EsPostgres()
                                ? QStringLiteral("SELECT c.table_name FROM information_schema.columns c JOIN information_schema.tables t "
                                                 "ON t.table_schema = c.table_schema AND t.table_name = c.table_name "
                                                 "WHERE c.table_schema = current_schema() AND t.table_type = 'BASE TABLE' "
                                                 "AND lower(c.column_name) = 'idrecaudadora'")
                                : QStringLiteral("SELECT m.name FROM sqlite_master m, pragma_table_info(m.name) p "
                                                 "WHERE m.type = 'table' AND lower(p.name) = 'idrecaudadora'");
        TConsulta q(sql);
        q.Exec();
        QSet<QString> catalogo, lista;
        while (q.Next()) catalogo << q.Valor(0).toString().toLower();
        catalogo.remove(QStringLiteral("entidadesrecaudadoras"));
        for (const auto &r : EntidadesRecaudadoras::Referencias()) {
            QCOMPARE(QString::fromLatin1(r.columna).toLower(), QStringLiteral("idrecaudadora"));
            lista << QString::fromLatin1(r.tabla).toLower();
        }
        QVERIFY(catalogo.contains(QStringLiteral("entrada_salida")));
        QCOMPARE(lista, catalogo);
    }
};

HALVORIN_PRUEBA_SIN_VENTANAS(TstEntradaSalida)
#include "tst_entrada_salida.moc"
