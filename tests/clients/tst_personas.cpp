// The person rules without windows: loading a person, balances, roles by
// code (company included), lookups by id, the relation check, the delete,
// and the save of a person with its follow-ups.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "base/Error.h"
#include "db/FilasEnCache.h"
#include "db/Transaccion.h"
#include "FixturaPersonas.h"
#include "../condominiums/FixturaConsorcios.h"
#include "session/Globales.h"
#include "clients/rules/ListadoPersonasABM.h"
#include "clients/rules/Persona.h"
#include "clients/rules/PersonaABM.h"
#include "clients/rules/RolesPersona.h"
#include "clients/rules/SeguimientoDePersonaABM.h"
#include <QTest>

namespace {
// The persons of the current company that a condition admits, by name.
QStringList Admitidas(const QString &condicion)
{
    // The condition is pasted in as SQL text, so it has to refer to the person as P and bracket
    // any OR of its own: AND binds tighter, and a bare OR would let persons of other companies
    // past the company filter. The order by name makes the result comparable with the sorted lists
    // in the data.
    TConsulta q(QStringLiteral("SELECT P.Nombre FROM Personas P WHERE P.idEmpresa = :idEmpresa AND ") + condicion
                + QStringLiteral(" ORDER BY P.Nombre"));
    q.Bind(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa).Exec();
    QStringList r;
    while (q.Next()) r << q.Valor(0).toString().trimmed();
    return r;
}

// Owner, tenant, guarantor and buyer of company 1; an owner of another
// company; a buyer only in another company's sale; a person without role.
QMap<QString, int> FixturaRoles()
{
    // Maps each person's name to the id the database gave it, so that the tests can write names in
    // their rows.
    QMap<QString, int> id;
    for (const char *n : {"Propietario", "Inquilino", "Garante", "Comprador", "SinRol", "CompradorAjeno"})
        id[QLatin1String(n)] = Fixtura::Persona(QLatin1String(n));
    const int otra = Fixtura::Empresa(QStringLiteral("Otra"));
    id[QStringLiteral("DeOtraEmpresa")] = Fixtura::Persona(QStringLiteral("DeOtraEmpresa"), otra);
    // A role is not set on the person here: it follows from rows in other tables, a property for
    // the owner, a rental for the tenant, a guarantee for the guarantor and a sale for the buyer.
    Fixtura::Inmueble(id[QStringLiteral("Propietario")]);
    Fixtura::Inmueble(id[QStringLiteral("DeOtraEmpresa")], otra);
    const int alquiler = Fixtura::Alquiler(id[QStringLiteral("Inquilino")]);
    EjecutarSQL(QStringLiteral("INSERT INTO GarantiasDeAlquiler (idAlquiler, idGarante) VALUES (:a, :g)"),
                {{QStringLiteral("a"), alquiler}, {QStringLiteral("g"), id[QStringLiteral("Garante")]}});
    EjecutarSQL(QStringLiteral("INSERT INTO Ventas (idComprador, idEmpresa) VALUES (:c, 1)"), {{QStringLiteral("c"), id[QStringLiteral("Comprador")]}});
    // A sale of another company does not make a buyer here.
    EjecutarSQL(QStringLiteral("INSERT INTO Ventas (idComprador, idEmpresa) VALUES (:c, :e)"),
                {{QStringLiteral("c"), id[QStringLiteral("CompradorAjeno")]}, {QStringLiteral("e"), otra}});
    return id;
}

// Books one movement in company 1. The callers pass -1 for no contract and a null QVariant for no
// condominium. The amount travels as text, so 100.50 is not turned into a binary floating number
// on this side.
void Movimiento(int persona, const QString &tipo, int alquiler, const QVariant &consorcio, const QString &monto)
{
    EjecutarSQL(QStringLiteral("INSERT INTO MovimientosCtaCte (tipo, idPersona, idAlquiler, idConsorcio, monto, idEmpresa) "
                               "VALUES (:t, :p, :a, :c, :m, 1)"),
                {{QStringLiteral("t"), tipo}, {QStringLiteral("p"), persona}, {QStringLiteral("a"), alquiler},
                 {QStringLiteral("c"), consorcio}, {QStringLiteral("m"), monto}});
}
}

// The tests call the rules directly and check the effect on the returned values, by reloading the
// person or by SQL. Those that need data open a TBaseDePrueba of their own and fill it through
// Fixtura, so they do not count on rows left by another test; completa and titulo need none
// because they work on the values passed in.
class TstPersonas : public QObject {
    Q_OBJECT

private slots:
    void cargar()
    {
        TBaseDePrueba base;
        QCOMPARE(TPersona().idProvincia, 0); // a new object: zeros, not the null marks
        QCOMPARE(TPersona().idLocalidad, 0);
        const int id = Fixtura::Persona(QStringLiteral("Ana"));
        TPersona p;
        p.Cargar(id);
        QCOMPARE(p.idPersona, id);
        QCOMPARE(p.Nombre.trimmed(), QStringLiteral("Ana"));
        // Ana has no province or locality in the database, and Cargar marks a null id with -1,
        // while the new object above holds 0.
        QCOMPARE(p.idProvincia, -1);
        QCOMPARE(p.idLocalidad, -1);
        QCOMPARE(p.enteFiscal, false);
        QCOMPARE(p.Direccion, QString());
        QCOMPARE(p.idCondIVA, QStringLiteral("CF"));
        TPersona copia;
        {
            // The source goes out of scope before the check, so the copy has to hold the values
            // itself.
            TPersona fuente = p;
            copia.Asignar(fuente);
        }
        QCOMPARE(copia.Telefonos, QStringLiteral("4444"));
    }

    void cargarFueraDeLaEmpresa_data()
    {
        QTest::addColumn<bool>("deOtraEmpresa");
        QTest::newRow("id de otra empresa") << true;
        QTest::newRow("id inexistente") << false;
    }
    void cargarFueraDeLaEmpresa()
    {
        QFETCH(bool, deOtraEmpresa);
        TBaseDePrueba base;
        // 9999 stands for an id that nobody has. Both rows expect the same message, so a person of
        // another company is treated as if it did not exist.
        const int id = deOtraEmpresa ? Fixtura::Persona(QStringLiteral("Ajena"), Fixtura::Empresa(QStringLiteral("Otra"))) : 9999;
        TPersona p;
        try {
            p.Cargar(id);
            QFAIL("cargó una persona que no es de la empresa");
        } catch (const EZupel &e) {
            QVERIFY(e.Mensaje().startsWith(QStringLiteral("No se encontró la persona")));
        }
        // Loading the row for the editor keeps the same company rule as TPersona::Cargar.
        QVERIFY_THROWS_EXCEPTION(EZupel, PersonaABM::CargarFila(id));
    }

    void saldos_data()
    {
        QTest::addColumn<QStringList>("movimientos"); // tipo:alquiler:consorcio:monto
        QTest::addColumn<QString>("saldoAlquiler");   // of contract 7
        QTest::addColumn<QString>("saldoConsorcio");  // of condominium 3
        QTest::newRow("sin movimientos") << QStringList{} << "0" << "0";
        // E adds and S subtracts: 100.50 - 30.25 = 70.25. Neither movement names a condominium, so
        // that balance stays at 0.
        QTest::newRow("credito y debito") << QStringList{"E:7::100.50", "S:7::30.25"} << "70.25" << "0";
        // X subtracts as S does, 10 - 4 = 6: a type other than E is not ignored.
        QTest::newRow("otro tipo resta") << QStringList{"E:7::10", "X:7::4"} << "6" << "0";
        QTest::newRow("otro contrato") << QStringList{"E:8::10"} << "0" << "0";
        // The first movement names contract 7 and condominium 3 and counts in both. The second has
        // no contract, so the contract keeps 5 and the condominium falls to 5 - 1 = 4.
        QTest::newRow("consorcio con contrato cuenta en ambos") << QStringList{"E:7:3:5", "S:-1:3:1"} << "5" << "4";
    }
    void saldos()
    {
        QFETCH(QStringList, movimientos);
        QFETCH(QString, saldoAlquiler);
        QFETCH(QString, saldoConsorcio);
        TBaseDePrueba base;
        TPersona p;
        p.idPersona = Fixtura::Persona(QStringLiteral("Cliente"));
        const int otra = Fixtura::Persona(QStringLiteral("Otra persona"));
        // The table's 7 and 8 are two contracts, 3 a condominium, -1 none.
        const QMap<QString, int> id{{QStringLiteral("7"), Fixtura::Alquiler(p.idPersona)},
                                    {QStringLiteral("8"), Fixtura::Alquiler(otra)},
                                    {QStringLiteral("3"), FixturaConsorcio::Consorcio(QStringLiteral("Torre"))},
                                    {QStringLiteral("-1"), -1}};
        // Someone else's 1000 sits on the same contract and condominium in every row; a balance
        // that did not filter by person would be off by that amount.
        Movimiento(otra, QStringLiteral("E"), id[QStringLiteral("7")], id[QStringLiteral("3")], QStringLiteral("1000"));
        for (const QString &m : movimientos) {
            // split keeps empty parts, so E:7::100.50 gives four fields with the third empty, and
            // the amount stays at index 3.
            const QStringList c = m.split(u':');
            // The labels are swapped for real ids. An unknown label would give 0 through value, so
            // a new row may use only 7, 8, 3 and -1.
            Movimiento(p.idPersona, c[0], id.value(c[1]), c[2].isEmpty() ? QVariant() : QVariant(id.value(c[2])), c[3]);
        }
        QCOMPARE(p.GetSaldoCtaCteDeAlquiler(id[QStringLiteral("7")]), Currency::Parse(saldoAlquiler));
        QCOMPARE(p.GetSaldoCtaCteDeConsorcio(id[QStringLiteral("3")]), Currency::Parse(saldoConsorcio));
    }

    void roles_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QStringList>("listado");
        QTest::addColumn<QStringList>("buscador");
        // In the alphabetical order that Admitidas returns. DeOtraEmpresa is missing because the
        // company filter drops it, while CompradorAjeno belongs to this company and is listed.
        const QStringList todas{"Comprador", "CompradorAjeno", "Garante", "Inquilino", "Propietario", "SinRol"};
        QTest::newRow("ALL") << "ALL" << todas << todas;
        QTest::newRow("PROP") << "PROP" << QStringList{"Propietario"} << QStringList{"Propietario"};
        QTest::newRow("INQ") << "INQ" << QStringList{"Inquilino"} << QStringList{"Inquilino"};
        // The list finds guarantors and buyers, but the search condition admits nobody for GAR and
        // COMP.
        QTest::newRow("GAR") << "GAR" << QStringList{"Garante"} << QStringList{};
        QTest::newRow("COMP") << "COMP" << QStringList{"Comprador"} << QStringList{};
        // An unknown code closes the filter instead of opening it: nobody is admitted.
        QTest::newRow("desconocido") << "XYZ" << QStringList{} << QStringList{};
    }
    void roles()
    {
        QFETCH(QString, codigo);
        QFETCH(QStringList, listado);
        QFETCH(QStringList, buscador);
        TBaseDePrueba base;
        FixturaRoles();
        QCOMPARE(Admitidas(RolesPersona::CondicionListado(codigo)), listado);
        QCOMPARE(Admitidas(RolesPersona::CondicionBuscador(codigo)), buscador);
    }

    void buscarPorId_data()
    {
        QTest::addColumn<QString>("persona");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("encontrada");
        QTest::newRow("cualquiera") << "SinRol" << "ALL" << true;
        QTest::newRow("propietario") << "Propietario" << "PROP" << true;
        QTest::newRow("sin el rol") << "SinRol" << "PROP" << false;
        QTest::newRow("inquilino") << "Inquilino" << "INQ" << true;
        // BuscarPorId reads GAR as a search among tenants, unlike CondicionBuscador, which admits
        // nobody for that code.
        QTest::newRow("GAR busca inquilinos") << "Inquilino" << "GAR" << true;
        QTest::newRow("COMP busca inquilinos") << "Comprador" << "COMP" << false;
        QTest::newRow("otra empresa") << "DeOtraEmpresa" << "ALL" << false;
        QTest::newRow("propietario de otra empresa") << "DeOtraEmpresa" << "PROP" << false;
        QTest::newRow("texto que no es numero") << "" << "ALL" << false;
    }
    void buscarPorId()
    {
        QFETCH(QString, persona);
        QFETCH(QString, codigo);
        QFETCH(bool, encontrada);
        TBaseDePrueba base;
        const auto id = FixturaRoles();
        TPersona p;
        p.Nombre = QStringLiteral("antes");
        // A text that is not a number becomes 0 through toInt, and no person is expected under
        // that id.
        const int buscado = persona.isEmpty() ? QStringLiteral("abc").toInt() : id.value(persona);
        QCOMPARE(RolesPersona::BuscarPorId(buscado, codigo, p), encontrada);
        // The name set beforehand reveals whether a failed lookup touches the object: it has to
        // stay as antes.
        QCOMPARE(p.Nombre.trimmed(), encontrada ? persona : QStringLiteral("antes"));
    }

    void relaciones_data()
    {
        QTest::addColumn<QString>("relacion"); // Tabla.columna, "" for none
        QTest::newRow("ninguna") << "";
        // Each string is both the column to fill and the exact text RelacionDe must return, so the
        // spelling, capitals included, has to match the rule's.
        for (const char *r : {"PagosAlquilerPropEnc.idPropietario", "LiquidacionesPropietarios.idPropietario", "Inmuebles.idPropietario",
                              "Alquileres.idInquilino", "Eventos.IdPersona", "Eventos.IdPersona2", "Eventos.IdPersona3",
                              "Eventos.IdPersona4", "SL_Solicitudes.idSolicitante", "CO_UnidadFuncional.idPropietario"})
            QTest::newRow(r) << QString::fromLatin1(r);
    }
    void relaciones()
    {
        QFETCH(QString, relacion);
        TBaseDePrueba base;
        const int id = Fixtura::Persona(QStringLiteral("Relacionada"));
        Fixtura::Persona(QStringLiteral("Otra")); // a related neighbour must not count
        // Table and column names cannot be bound as parameters, so they are cut at the dot and put
        // into the text: Eventos.IdPersona2 becomes an insert into Eventos (IdPersona2). Only that
        // column is filled, so a table added to the list must accept the others left out.
        if (!relacion.isEmpty())
            EjecutarSQL(QStringLiteral("INSERT INTO %1 (%2) VALUES (:p)").arg(relacion.section(u'.', 0, 0), relacion.section(u'.', 1)),
                        {{QStringLiteral("p"), id}});
        QCOMPARE(ListadoPersonasABM::RelacionDe(id), relacion);
    }

    // References the check does not cover are refused by the database: the
    // delete rolls back whole and the follow-ups stay.
    void eliminar_data()
    {
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<bool>("eliminada");
        QTest::newRow("sin referencias") << "" << true;
        QTest::newRow("garantia") << "garantia" << false;
        QTest::newRow("venta") << "venta" << false;
        QTest::newRow("movimiento") << "movimiento" << false;
    }
    void eliminar()
    {
        QFETCH(QString, referencia);
        QFETCH(bool, eliminada);
        TBaseDePrueba base;
        const int id = Fixtura::Persona(QStringLiteral("Borrable"));
        // The neighbour has a follow-up of her own, which shows that the delete removes only those
        // of the person asked for.
        const int vecina = Fixtura::Persona(QStringLiteral("Vecina"));
        Fixtura::Seguimiento(id, QStringLiteral("propio"));
        Fixtura::Seguimiento(vecina, QStringLiteral("ajeno"));
        // The contract belongs to the neighbour, so the guarantee is the only one of the checked
        // references that points to the person being deleted.
        if (referencia == u"garantia")
            EjecutarSQL(QStringLiteral("INSERT INTO GarantiasDeAlquiler (idAlquiler, idGarante) VALUES (:a, :g)"),
                        {{QStringLiteral("a"), Fixtura::Alquiler(vecina)}, {QStringLiteral("g"), id}});
        if (referencia == u"venta")
            EjecutarSQL(QStringLiteral("INSERT INTO Ventas (idComprador, idEmpresa) VALUES (:c, 1)"), {{QStringLiteral("c"), id}});
        if (referencia == u"movimiento") Movimiento(id, QStringLiteral("E"), -1, QVariant(), QStringLiteral("1"));
        bool fallo = false;
        try {
            ListadoPersonasABM::Eliminar(id);
        } catch (const EZupel &) {
            fallo = true;
        }
        QCOMPARE(fallo, !eliminada);
        QCOMPARE(Fixtura::Existe(id), !eliminada);
        // After a refusal the follow-ups must still be there; deleting them outside the person's
        // transaction would lose them and keep the person.
        QCOMPARE(Fixtura::Seguimientos(id), eliminada ? QStringList{} : QStringList{"propio"});
        QCOMPARE(Fixtura::Seguimientos(vecina), QStringList{"ajeno"});
    }

    void eliminarDeOtraEmpresa()
    {
        TBaseDePrueba base;
        const int ajena = Fixtura::Persona(QStringLiteral("Ajena"), Fixtura::Empresa(QStringLiteral("Otra")));
        Fixtura::Seguimiento(ajena, QStringLiteral("suyo"));
        // No exception is expected: for a person of another company the delete quietly changes
        // nothing, neither the person nor the follow-ups.
        ListadoPersonasABM::Eliminar(ajena);
        QVERIFY(Fixtura::Existe(ajena));
        QCOMPARE(Fixtura::Seguimientos(ajena), QStringList{"suyo"});
    }

    void completa_data()
    {
        QTest::addColumn<QVariant>("nombre");
        QTest::addColumn<QVariant>("pais");
        QTest::addColumn<QVariant>("iva");
        QTest::addColumn<bool>("completa");
        QTest::newRow("completa") << QVariant("Ana") << QVariant(1) << QVariant("CF") << true;
        // A name made of blanks counts as missing, so it leaves the person incomplete.
        QTest::newRow("nombre de blancos") << QVariant("   ") << QVariant(1) << QVariant("CF") << false;
        QTest::newRow("sin pais") << QVariant("Ana") << QVariant() << QVariant("CF") << false;
        QTest::newRow("sin condicion de iva") << QVariant("Ana") << QVariant(1) << QVariant() << false;
    }
    void completa()
    {
        QFETCH(QVariant, nombre);
        QFETCH(QVariant, pais);
        QFETCH(QVariant, iva);
        QFETCH(bool, completa);
        QCOMPARE(PersonaABM::Completa({{"Nombre", nombre}, {"idPais", pais}, {"idCondIva", iva}}), completa);
    }

    // New follow-ups get the id of the new person, in the same transaction;
    // when the person's insert fails nothing is written and a corrected
    // retry writes the follow-ups again.
    // The editor's title agrees with the role's gender.
    void titulo_data()
    {
        QTest::addColumn<QChar>("modo");
        QTest::addColumn<QString>("rol");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("nueva persona") << QChar(u'A') << "Persona" << "Nueva Persona";
        QTest::newRow("nuevo propietario") << QChar(u'A') << "Propietario" << "Nuevo Propietario";
        QTest::newRow("detalle") << QChar(u'D') << "Persona" << "Detalle de Persona";
    }
    void titulo()
    {
        QFETCH(QChar, modo);
        QFETCH(QString, rol);
        // QTEST takes the expected value from the row's titulo column itself, which is why it is
        // not fetched above.
        QTEST(PersonaABM::Titulo(modo, rol), "titulo");
    }

    void guardarConSeguimientos()
    {
        TBaseDePrueba base;
        TFilasEnCache seguimientos;
        SeguimientoDePersonaABM::Configurar(seguimientos);
        seguimientos.Agregar(SeguimientoDePersonaABM::Fila(u'A', QDate(2024, 3, 1), QStringLiteral("llamó"), 1));
        seguimientos.Agregar(SeguimientoDePersonaABM::Fila(u'A', QDate(2024, 3, 2), QStringLiteral("visitó"), 2));
        QVariantMap fila = PersonaABM::FilaNueva();
        fila.insert(QStringLiteral("Nombre"), QStringLiteral("Nueva"));
        fila.insert(QStringLiteral("idPais"), 99); // no such country: the insert fails
        QVERIFY_THROWS_EXCEPTION(EZupel, PersonaABM::Guardar(u'A', fila, seguimientos));
        QCOMPARE(TConsulta(QStringLiteral("SELECT COUNT(*) FROM SeguimientosDePersona")).Escalar().toInt(), 0);
        // The failed save has to leave the two rows pending, or the retry below would store the
        // person without them.
        QVERIFY(seguimientos.HayCambios());
        fila.insert(QStringLiteral("idPais"), 1);
        const int id = PersonaABM::Guardar(u'A', fila, seguimientos);
        QCOMPARE(Fixtura::Seguimientos(id), (QStringList{"llamó", "visitó"}));
        QVERIFY(!seguimientos.HayCambios());
        // The test does not set the company itself; the saved row must carry company 1 all the
        // same.
        QCOMPARE(TConsulta(QStringLiteral("SELECT idEmpresa FROM Personas WHERE idPersona = :p")).Bind("p", id).Escalar().toInt(), 1);
    }

    // A save that joins a caller's transaction leaves its follow-ups to that
    // transaction's end: stored when the caller commits (a second save has
    // nothing more to write), still pending when it rolls back (a retry
    // writes them again).
    void guardarDentroDeOtraTransaccion_data()
    {
        QTest::addColumn<bool>("confirma");
        QTest::newRow("el llamador confirma") << true;
        QTest::newRow("el llamador deshace") << false;
    }
    void guardarDentroDeOtraTransaccion()
    {
        QFETCH(bool, confirma);
        TBaseDePrueba base;
        TFilasEnCache seguimientos;
        SeguimientoDePersonaABM::Configurar(seguimientos);
        seguimientos.Agregar(SeguimientoDePersonaABM::Fila(u'A', QDate(2024, 3, 1), QStringLiteral("llamó"), 1));
        QVariantMap fila = PersonaABM::FilaNueva();
        fila.insert(QStringLiteral("Nombre"), QStringLiteral("Nueva"));
        int id = 0;
        {
            // Left without Confirmar, the transaction undoes its work when t goes out of scope,
            // which is what the rollback row relies on.
            TTransaccion t;
            id = PersonaABM::Guardar(u'A', fila, seguimientos);
            // The cache must not count as written yet, since a rollback after this point would
            // otherwise lose the follow-up for good.
            QVERIFY2(seguimientos.HayCambios(), "nada es definitivo antes de que confirme el llamador");
            if (confirma) t.Confirmar();
        }
        QCOMPARE(Fixtura::Existe(id), confirma);
        QCOMPARE(seguimientos.HayCambios(), !confirma);
        // Mode A again, so this creates a second person and hands it whatever is still pending in
        // the cache.
        const int otra = PersonaABM::Guardar(u'A', fila, seguimientos);
        QCOMPARE(Fixtura::Seguimientos(otra), confirma ? QStringList() : QStringList{QStringLiteral("llamó")});
        // One follow-up in both rows: after a commit it belongs to the first person, after a
        // rollback to the second.
        QCOMPARE(TConsulta(QStringLiteral("SELECT COUNT(*) FROM SeguimientosDePersona")).Escalar().toInt(), 1);
    }

    // Text holding half of a surrogate pair alone (pasted from a broken
    // source) is saved with U+FFFD in its place, keeping every character
    // after it, in the person and in its follow-ups.
    void surrogateSuelto_data()
    {
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<QString>("guardado");
        // A high and a low half. In this order they form one character, U+1F600; alone or reversed
        // they form none.
        const QChar alta(char16_t(0xD83D)), baja(char16_t(0xDE00)), reemplazo(QChar::ReplacementCharacter);
        QTest::newRow("alta sola en medio") << QString(QStringLiteral("Ana") + alta + QStringLiteral("Paz")) << QString(QStringLiteral("Ana") + reemplazo + QStringLiteral("Paz"));
        QTest::newRow("baja sola en medio") << QString(QStringLiteral("Ana") + baja + QStringLiteral("Paz")) << QString(QStringLiteral("Ana") + reemplazo + QStringLiteral("Paz"));
        QTest::newRow("alta sola al final") << QString(QStringLiteral("Ana Paz") + alta) << QString(QStringLiteral("Ana Paz") + reemplazo);
        // One U+FFFD per loose half: two in a row are not merged, so the length of the text does
        // not change.
        QTest::newRow("dos altas seguidas") << QString(QStringLiteral("A") + alta + alta + QStringLiteral("Z")) << QString(QStringLiteral("A") + reemplazo + reemplazo + QStringLiteral("Z"));
        QTest::newRow("par al revés") << QString(QStringLiteral("A") + baja + alta + QStringLiteral("Z")) << QString(QStringLiteral("A") + reemplazo + reemplazo + QStringLiteral("Z"));
        // The control case: a valid pair must pass untouched, so the replacement cannot simply hit
        // every surrogate.
        QTest::newRow("par completo se guarda igual") << QString(QStringLiteral("Ana ") + alta + baja + QStringLiteral(" Paz")) << QString(QStringLiteral("Ana ") + alta + baja + QStringLiteral(" Paz"));
    }
    void surrogateSuelto()
    {
        QFETCH(QString, escrito);
        QFETCH(QString, guardado);
        TBaseDePrueba base;
        TFilasEnCache seguimientos;
        SeguimientoDePersonaABM::Configurar(seguimientos);
        // The same text goes into the follow-up and the name, so one save covers both columns.
        seguimientos.Agregar(SeguimientoDePersonaABM::Fila(u'A', QDate(2024, 3, 1), escrito, 1));
        QVariantMap fila = PersonaABM::FilaNueva();
        fila.insert(QStringLiteral("Nombre"), escrito);
        const int id = PersonaABM::Guardar(u'A', fila, seguimientos);
        TPersona p;
        p.Cargar(id);
        QCOMPARE(p.Nombre.trimmed(), guardado);
        QCOMPARE(Fixtura::Seguimientos(id), QStringList{guardado});
        // The saved text is found again by what it holds.
        TConsulta q(QStringLiteral("SELECT idPersona FROM Personas WHERE Nombre = :n"));
        QCOMPARE(q.Bind(QStringLiteral("n"), guardado).Escalar().toInt(), id);
    }

    void modificarDevuelveSuId()
    {
        TBaseDePrueba base;
        const int primera = Fixtura::Persona(QStringLiteral("Primera"));
        // Created last, so that the newest id is not the one being edited; a save that returned
        // the last inserted id would fail below.
        Fixtura::Persona(QStringLiteral("Ultima"));
        TFilasEnCache seguimientos;
        SeguimientoDePersonaABM::Configurar(seguimientos);
        SeguimientoDePersonaABM::Cargar(seguimientos, primera);
        QVariantMap fila = PersonaABM::CargarFila(primera);
        fila.insert(QStringLiteral("nombre"), QStringLiteral("Cambiada"));
        QCOMPARE(PersonaABM::Guardar(u'M', fila, seguimientos), primera);
        TPersona p;
        p.Cargar(primera);
        QCOMPARE(p.Nombre.trimmed(), QStringLiteral("Cambiada"));
    }
};

HALVORIN_PRUEBA_SIN_VENTANAS(TstPersonas)
#include "tst_personas.moc"
