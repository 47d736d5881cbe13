// The request rules without windows: the reminder days, the search criteria
// a request stands for, the save of a request with its values and
// follow-ups (whole or not at all), the list and its filters, the delete,
// the request finder, the notice mail link and the follow-up checks; on the
// embedded database and on PostgreSQL.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "FixturaSolicitudes.h"
#include "base/Configuracion.h"
#include "base/Error.h"
#include "clients/rules/AlarmasActivasSeguimientos.h"
#include "clients/rules/AtributoDinamicoDeSolicitud.h"
#include "clients/rules/BuscarSolicitudes.h"
#include "clients/rules/SeguimientoDeSolicitudABM.h"
#include "clients/rules/SolicitudABM.h"
#include "clients/rules/SolicitudesABM.h"
#include "db/DM.h"
#include "db/FilasEnCache.h"
#include "db/PlantillaSQL.h"
#include "session/Globales.h"
#include <QSqlQuery>
#include <QTest>

using namespace FixturaSolicitudes;

namespace {
// Runs the template's filtered text, filters and search included, and returns one column in the
// order the SQL gives, so callers check sorting as well as membership. A query that fails stops
// the whole run through qFatal, so an empty list here means no rows. The column is looked up by
// name without regard to case, which lets one caller ask for idSolicitud and another for
// IdSolicitud.
QList<int> Ids(const TPlantillaSQL &p, const QString &columna)
{
    QSqlQuery q(TDM::Conexion());
    p.Preparar(q, p.TextoFiltrado());
    if (!q.exec()) qFatal("%s", qPrintable(q.lastQuery()));
    QList<int> r;
    while (q.next()) r << q.value(columna).toInt();
    return r;
}

// Reads the first column of a plain query straight from the tables, apart from the rules under
// test. The id fills the :id placeholder; callers whose SQL has none pass 0.
QList<int> IdsDe(const QString &sql, int id)
{
    QSqlQuery q(TDM::Conexion());
    q.prepare(sql);
    q.bindValue(QStringLiteral(":id"), id);
    q.exec();
    QList<int> r;
    while (q.next()) r << q.value(0).toInt();
    return r;
}
}

// Qt Test runs each private slot as a test, and a slot with a matching _data slot runs once per
// row of it. The tests that need stored data create their own TBaseDePrueba and fill it again, so
// no row depends on what an earlier one left behind. The rules are called directly, then checked
// through their results or through the tables.
class TstSolicitudes : public QObject {
    Q_OBJECT

private slots:
    // A reminder every 7 days is due on its day and every 7 days after (or
    // before, for a date ahead), for its agent only, while the request is open.
    void recordatorios_data()
    {
        QTest::addColumn<int>("diasDesde"); // from the follow-up's date to today
        QTest::addColumn<int>("intervalo");
        QTest::addColumn<int>("activa");
        QTest::addColumn<int>("usuario");
        QTest::addColumn<bool>("debido");
        QTest::newRow("día 0") << 0 << 7 << 1 << 1 << true;
        QTest::newRow("día 7") << 7 << 7 << 1 << 1 << true;
        QTest::newRow("día 14") << 14 << 7 << 1 << 1 << true;
        QTest::newRow("día 1") << 1 << 7 << 1 << 1 << false;
        QTest::newRow("día 3") << 3 << 7 << 1 << 1 << false;
        QTest::newRow("día 6") << 6 << 7 << 1 << 1 << false;
        // A negative count puts the follow-up ahead of today: -7 gives 27 May 2026 against a today
        // of 20 May. The distance is still a whole multiple of 7, so it is due, while -3 is not.
        QTest::newRow("fecha futura a 7 días") << -7 << 7 << 1 << 1 << true;
        QTest::newRow("fecha futura a 3 días") << -3 << 7 << 1 << 1 << false;
        QTest::newRow("solicitud inactiva") << 0 << 7 << 0 << 1 << false;
        // The follow-up belongs to user 2 but the reminders are asked for user 1, so a matching
        // day is not enough.
        QTest::newRow("otro usuario") << 7 << 7 << 1 << 2 << false;
        // An interval of 0 means no reminder, even on the follow-up's own day, where a distance of
        // 0 would otherwise fit any interval.
        QTest::newRow("sin recordatorio") << 0 << 0 << 1 << 1 << false;
        // Two whole intervals of 60 make 120 days, so intervals longer than a month are counted in
        // days too.
        QTest::newRow("cada 60 días") << 120 << 60 << 1 << 1 << true;
    }
    void recordatorios()
    {
        QFETCH(int, diasDesde);
        QFETCH(int, intervalo);
        QFETCH(int, activa);
        QFETCH(int, usuario);
        QFETCH(bool, debido);
        TBaseDePrueba base;
        Base();
        // Today is passed in as a fixed date, which keeps the result independent of the day the
        // test runs.
        const QDate hoy(2026, 5, 20);
        TSolicitud s;
        s.solicitante = Fixtura::Persona(QStringLiteral("Ana"));
        s.activa = activa;
        // The distance is turned back into a date: 7 gives 13 May 2026. The request itself carries
        // the active flag, the follow-up the interval and the user.
        const int seguimiento = Seguimiento(Solicitud(s), hoy.addDays(-diasDesde), intervalo, usuario);
        QList<int> vistos;
        for (const QVariantMap &f : AlarmasActivasSeguimientos::Cargar(1, 1, hoy)) vistos << f.value(QStringLiteral("idseguimiento")).toInt();
        // Comparing the whole list also catches a reminder returned twice, not just a missing one.
        QCOMPARE(vistos, debido ? QList<int>{seguimiento} : QList<int>{});
        if (!debido) return;
        // Only a due reminder can show the effect of switching off: the same call for the same day
        // found it just above and must now find nothing.
        AlarmasActivasSeguimientos::Desactivar(seguimiento);
        QVERIFY(AlarmasActivasSeguimientos::Cargar(1, 1, hoy).isEmpty());
    }

    void criterios_data()
    {
        QTest::addColumn<QVariantMap>("fila");
        QTest::addColumn<QList<int>>("esperado"); // tipo, tipo2, tipo3, operación, moneda, dormitorios, estado
        QTest::addColumn<bool>("rango");
        QTest::addColumn<QString>("desde");
        // The operation and currency keys are left out altogether, so this row also covers absent
        // columns, which must read like null ones. The price is filled while the range flag is
        // off, to show that the flag decides whether it counts.
        QVariantMap nula{{QStringLiteral("idtipoinmueble"), QVariant()}, {QStringLiteral("idtipoinmueble2"), QVariant()},
                         {QStringLiteral("idtipoinmueble3"), QVariant()}, {QStringLiteral("cantdormitorios"), QVariant()},
                         {QStringLiteral("preciodesde"), QStringLiteral("1000")}, {QStringLiteral("rangodeprecios"), false}};
        // A missing main type becomes -1, but a missing second or third type becomes -2, so an
        // unused alternative stays distinct from "any type". The stored 1000 gives a lower price
        // of 0 because the range is off.
        QTest::newRow("nulos") << nula << QList<int>{-1, -2, -2, -1, -1, -1, 1} << false << QStringLiteral("0");
        QVariantMap cero = nula;
        cero[QStringLiteral("cantdormitorios")] = 0;
        // Zero bedrooms gives -1, the same as null: no demand on bedrooms rather than a search for
        // properties with none.
        QTest::newRow("dormitorios 0") << cero << QList<int>{-1, -2, -2, -1, -1, -1, 1} << false << QStringLiteral("0");
        // Every value differs from its default, so a field that is dropped or swapped shows up.
        // The operation -2 must pass through unchanged, and the kitchen flag is set only to prove
        // below that it is not carried over.
        QVariantMap llena{{QStringLiteral("idtipoinmueble"), 3}, {QStringLiteral("idtipoinmueble2"), 4},
                          {QStringLiteral("idtipoinmueble3"), 5}, {QStringLiteral("idoperacion"), -2}, {QStringLiteral("idmoneda"), 2},
                          {QStringLiteral("cantdormitorios"), 2}, {QStringLiteral("rangodeprecios"), true},
                          {QStringLiteral("preciodesde"), QStringLiteral("1500.25")}, {QStringLiteral("preciohasta"), QStringLiteral("2000")},
                          {QStringLiteral("cocina"), true}};
        QTest::newRow("con rango") << llena << QList<int>{3, 4, 5, -2, 2, 2, 1} << true << QStringLiteral("1500.25");
    }
    void criterios()
    {
        QFETCH(QVariantMap, fila);
        QFETCH(QList<int>, esperado);
        QFETCH(bool, rango);
        QFETCH(QString, desde);
        const TFiltrosInmuebles c = SolicitudABM::GetCriteriosBusqueda(fila);
        // The extra parentheses keep the commas inside the braces from being read as separate
        // macro arguments; the other lists of several values need them too.
        QCOMPARE((QList<int>{c.idTipoInmueble, c.idTipoInmueble2, c.idTipoInmueble3, c.idOperacion, c.idMoneda, c.cantDormitorios,
                             c.idEstado}),
                 esperado);
        QCOMPARE(c.rangoDePrecios, rango);
        QCOMPARE(c.precioDesde, Currency::Parse(desde));
        QCOMPARE(c.idPropietario, -1);
        // The last data row asks for a kitchen, yet the criteria leave it off: features and
        // dynamic attributes do not narrow the search.
        QVERIFY(!c.cocina);
        QVERIFY(c.Atributos.empty());
    }

    void textos()
    {
        QVariantMap f = SolicitudABM::FilaNueva();
        QCOMPARE(SolicitudABM::TextoCaracteristicas(f), QString());
        f[QStringLiteral("cocina")] = true;
        f[QStringLiteral("garaje")] = true;
        f[QStringLiteral("cloaca")] = true;
        // The labels differ from the column names (garaje shows as Cochera), and each one brings
        // its own trailing separator, the last included. Code that joins this text to something
        // else has to expect that ending.
        QCOMPARE(SolicitudABM::TextoCaracteristicas(f), QStringLiteral("Cocina - Cochera - Cloacas - "));
        // A new row lacks both applicant and property type, so both lines come back together and
        // in this order; validation does not stop at the first problem.
        QCOMPARE(SolicitudABM::Validar(SolicitudABM::FilaNueva()),
                 (QStringList{QStringLiteral("- Debe indicar el solicitante."), QStringLiteral("- Debe indicar el tipo de inmueble solicitado.")}));
    }

    // A new request with two values and a follow-up: written whole with the
    // new id, or, when the follow-up's insert fails, not at all and still
    // pending for a retry.
    void guardar()
    {
        TBaseDePrueba base;
        Base();
        // These definitions give the two attributes the ids 1 and 2, which the loop below refers
        // to.
        Atributo(1, QStringLiteral("Vista"), 1);
        Atributo(2, QStringLiteral("Ambientes"), 2);
        QVariantMap fila = SolicitudABM::FilaNueva();
        QCOMPARE(fila.value(QStringLiteral("activa")).toBool(), true);
        QCOMPARE(fila.value(QStringLiteral("idoperacion")).toInt(), -1);
        QCOMPARE(fila.value(QStringLiteral("idpais")).toInt(), EmpresaActual()->idPais);
        fila[QStringLiteral("idsolicitante")] = Fixtura::Persona(QStringLiteral("Ana"));
        fila[QStringLiteral("idtipoinmueble")] = 1;
        fila[QStringLiteral("rangodeprecios")] = false;
        fila[QStringLiteral("preciodesde")] = QStringLiteral("100");
        TFilasEnCache atributos, seguimientos;
        // Configuring gives each cache the statements it will save with. It comes before the rows
        // are added, and for the follow-ups it is repeated later to put the real statements back.
        SolicitudABM::ConfigurarAtributos(atributos);
        SolicitudABM::ConfigurarSeguimientos(seguimientos);
        for (int id : {1, 2}) {
            TAtributoDinamicoDeSolicitud v;
            v.SetAtributoDinamico(TAtributoDinamico(id));
            v.valorTexto = QStringLiteral("al río");
            v.valorNumerico = 3;
            QVariantMap valores = v.ValoresParaGuardar();
            // The attribute's id is added by hand to the values to be saved, since each stored
            // value needs it to point at its definition.
            valores[QStringLiteral("idAtributoDinamico")] = id;
            atributos.Agregar(valores);
        }
        SeguimientoDeSolicitudABM::TSeguimiento s;
        s.fecha = QDate(2026, 5, 1);
        s.detalle = QStringLiteral("Primer llamado");
        s.idUsuario = 1;
        s.diasRecordatorio = 7;
        seguimientos.Agregar(SeguimientoDeSolicitudABM::Fila(s));

        // The follow-up's insert fails after the request and its values were written.
        seguimientos.SetSentencias({QStringLiteral("INSERT INTO SL_SeguimientosInexistentes (idSolicitud) VALUES (:idSolicitud) "
                                                   "RETURNING idSeguimiento"),
                                    {}, {}});
        try {
            SolicitudABM::Guardar(u'A', fila, atributos, seguimientos);
            // Reached only if the save raises nothing; without it a swallowed error would pass
            // unnoticed.
            QFAIL("La falla del seguimiento no llegó");
        } catch (const EZupel &e) {
            // The error must name the table that failed. Case is ignored because PostgreSQL folds
            // unquoted names to lower case.
            QVERIFY2(e.Mensaje().contains(QLatin1String("SL_SeguimientosInexistentes"), Qt::CaseInsensitive), qPrintable(e.Mensaje()));
        }
        // Both tables must be empty: the request and its values were written before the failure,
        // so only a rollback of the whole save can remove them.
        QCOMPARE(IdsDe(QStringLiteral("SELECT idSolicitud FROM SL_Solicitudes"), 0), QList<int>{});
        QCOMPARE(IdsDe(QStringLiteral("SELECT idDetalle FROM SL_AtributosDinamicosDeSolicitud"), 0), QList<int>{});
        // The rollback has to reach the caches as well. Had they marked their rows as saved, the
        // retry would write a request without values or follow-ups.
        QVERIFY(atributos.HayCambios() && seguimientos.HayCambios());

        // Restores the real statements and keeps the pending row: nothing is added again, yet the
        // follow-up with its 7 days is found after the retry.
        SolicitudABM::ConfigurarSeguimientos(seguimientos);
        // The same row and caches are reused, as when a user presses save again after an error.
        const int id = SolicitudABM::Guardar(u'A', fila, atributos, seguimientos);
        QCOMPARE(IdsDe(QStringLiteral("SELECT idSolicitud FROM SL_Solicitudes"), 0), QList<int>{id});
        QCOMPARE(IdsDe(QStringLiteral("SELECT idAtributoDinamico FROM SL_AtributosDinamicosDeSolicitud WHERE idSolicitud = :id "
                                      "ORDER BY idAtributoDinamico"), id),
                 (QList<int>{1, 2}));
        QCOMPARE(IdsDe(QStringLiteral("SELECT diasRecordatorio FROM SL_SeguimientosDeSolicitud WHERE idSolicitud = :id"), id),
                 QList<int>{7});
        const QVariantMap guardada = SolicitudABM::CargarFila(id);
        QCOMPARE(guardada.value(QStringLiteral("rangodeprecios")).toInt(), 0);
        // The price was given as the text "100" and is compared as currency, so the way the
        // database returns it does not matter.
        QCOMPARE(Currency::FromVariant(guardada.value(QStringLiteral("preciodesde"))), Currency::FromInt(100));
        QCOMPARE(guardada.value(QStringLiteral("idusuario")).toInt(), 1);
        QVERIFY(guardada.value(QStringLiteral("fechaalta")).toDate().isValid());

        // A change by another user: fechaMod set, that user attends now; a
        // follow-up deleted in the cache and not saved stays.
        SolicitudABM::CargarSeguimientos(seguimientos, id);
        // The deletion lives only in the cache. Loading the follow-ups again a few lines below
        // discards it, so the save that follows has nothing to delete.
        seguimientos.Eliminar(0);
        // The save reads the attending user from this global, so changing it stands for another
        // person's session. It is set back to 1 right after the save because later code shares it.
        UsuarioActual.idUsuario = 2;
        TFilasEnCache sinCambios;
        SolicitudABM::ConfigurarAtributos(sinCambios);
        SolicitudABM::CargarSeguimientos(seguimientos, id);
        // The row goes in exactly as it was loaded and neither cache has changes, so the new user
        // and the modification date can come only from the save itself.
        SolicitudABM::Guardar(u'M', guardada, sinCambios, seguimientos);
        UsuarioActual.idUsuario = 1;
        const QVariantMap cambiada = SolicitudABM::CargarFila(id);
        QCOMPARE(cambiada.value(QStringLiteral("idusuario")).toInt(), 2);
        QVERIFY(cambiada.value(QStringLiteral("fechamod")).toDate().isValid());
        QCOMPARE(IdsDe(QStringLiteral("SELECT diasRecordatorio FROM SL_SeguimientosDeSolicitud WHERE idSolicitud = :id"), id),
                 QList<int>{7});
    }

    void filtrosDeLista_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QList<int>>("esperadas"); // indexes of the fixture's requests, newest first
        QTest::newRow("solo activas") << QStringLiteral("activas") << QList<int>{4, 3, 1, 0};
        QTest::newRow("todas") << QStringLiteral("todas") << QList<int>{4, 3, 2, 1, 0};
        // Requests 1 and 3 fall on 5 and 10 March, the two ends of the range, so both ends count.
        // Request 2, on the 6th, is left out for being inactive.
        QTest::newRow("rango inclusivo") << QStringLiteral("rango") << QList<int>{3, 1};
        QTest::newRow("usuario") << QStringLiteral("usuario") << QList<int>{3};
        // User 2 has follow-ups on requests 1 and 3, but the filter also asks for requests
        // attended by user 1, which leaves only 1. The two user filters look at different tables
        // and combine.
        QTest::newRow("agente del seguimiento") << QStringLiteral("agente") << QList<int>{1};
        QTest::newRow("inmueble") << QStringLiteral("inmueble") << QList<int>{3, 1};
        QTest::newRow("inmueble del usuario") << QStringLiteral("inmuebleUsuario") << QList<int>{3};
        QTest::newRow("búsqueda") << QStringLiteral("busqueda") << QList<int>{4};
    }
    void filtrosDeLista()
    {
        QFETCH(QString, caso);
        QFETCH(QList<int>, esperadas);
        TBaseDePrueba base;
        Base();
        const int ana = Fixtura::Persona(QStringLiteral("Ana")), beto = Fixtura::Persona(QStringLiteral("Beto"));
        const int ca1 = Inmueble(QStringLiteral("CA1"));
        QList<int> ids;
        // Requests are added in date order and their ids kept by position, so the expected lists
        // can use indexes whatever ids the database hands out.
        auto agregar = [&](int dia, int activa, int usuario, int provincia, int localidad, int solicitante) {
            TSolicitud s;
            s.solicitante = solicitante;
            s.fecha = QDate(2026, 3, dia);
            s.activa = activa;
            s.usuario = usuario;
            s.provincia = provincia;
            s.localidad = localidad;
            ids << Solicitud(s);
        };
        agregar(1, 1, 1, 1, 10, ana);
        agregar(5, 1, 1, 1, 10, ana);
        agregar(6, 0, 1, 1, 10, ana);
        agregar(10, 1, 2, -1, -1, ana); // "any" province and locality: listed all the same
        agregar(20, 1, 1, 1, -1, beto);
        Seguimiento(ids[1], QDate(2026, 3, 5), 0, 2, ca1);
        // Request 3 gets two follow-ups by different users, only one of them on the property. It
        // must still appear once in each list, so filtering on follow-ups must not multiply the
        // requests.
        Seguimiento(ids[3], QDate(2026, 3, 10), 0, 2, ca1);
        Seguimiento(ids[3], QDate(2026, 3, 11), 0, 1);

        SolicitudesABM::TFiltroLista f;
        // The range covers the whole year, so dates leave nothing out except in the case that
        // narrows them. Only active requests are listed unless the flag is turned off.
        f.desde = QDate(2026, 1, 1);
        f.hasta = QDate(2026, 12, 31);
        TPlantillaSQL p;
        if (caso == QLatin1String("todas")) f.soloActivas = false;
        if (caso == QLatin1String("rango")) f.desde = QDate(2026, 3, 5), f.hasta = QDate(2026, 3, 10);
        if (caso == QLatin1String("usuario")) f.idUsuario = 2;
        if (caso == QLatin1String("agente")) f.filtros.idUsuarioSeguimiento = 2, f.idUsuario = 1;
        // The prefix matches both property cases; the next line adds the user to the second, which
        // drops request 1.
        if (caso.startsWith(QLatin1String("inmueble"))) f.filtros.idInmueble = ca1;
        if (caso == QLatin1String("inmuebleUsuario")) f.idUsuario = 2;
        SolicitudesABM::Preparar(p, f);
        // The search goes on the template after it is prepared and is applied with its filtered
        // text. The lower-case "bet" must find Beto's request.
        if (caso == QLatin1String("busqueda")) p.SetBusqueda(SolicitudesABM::CamposBusqueda().first(), QStringLiteral("bet"));
        QList<int> esperadasIds;
        for (int i : esperadas) esperadasIds << ids[i];
        QCOMPARE(Ids(p, QStringLiteral("idSolicitud")), esperadasIds);
    }

    // A request for any province is listed, printed and deleted with its
    // values and follow-ups.
    void eliminarYImprimir()
    {
        TBaseDePrueba base;
        Base();
        Atributo(1, QStringLiteral("Vista"), 1);
        TSolicitud s;
        s.solicitante = Fixtura::Persona(QStringLiteral("Ana"));
        s.provincia = -1;
        s.localidad = -1;
        const int id = Solicitud(s);
        // A second request for the same applicant, there to show that the delete touches only the
        // one asked for.
        const int otra = Solicitud(TSolicitud{s.solicitante});
        Seguimiento(id, QDate(2026, 3, 10), 7);
        EjecutarSQL(QStringLiteral("INSERT INTO SL_AtributosDinamicosDeSolicitud (idSolicitud, idAtributoDinamico, valorTexto) "
                                   "VALUES (:s, 1, 'x')"), {{QStringLiteral("s"), id}});
        QList<int> impresas;
        for (const QVariantMap &f : SolicitudesABM::SolicitudesImpresion(true, QDate(2026, 1, 1), QDate(2026, 12, 31)))
            impresas << f.value(QStringLiteral("idsolicitud")).toInt();
        // Both requests carry the same default date, so this also fixes the order for a tie: the
        // later one first. The request for any province must not be lost for having no matching
        // place.
        QCOMPARE(impresas, (QList<int>{otra, id}));
        const QList<QVariantMap> seg = SolicitudesABM::SeguimientosImpresion(true, QDate(2026, 1, 1), QDate(2026, 12, 31));
        QStringList inmuebles;
        for (const QVariantMap &f : seg) inmuebles << f.value(QStringLiteral("inmueble")).toString();
        // The follow-up has no property, yet it must come back as one row with an empty text
        // rather than vanish from the printout.
        QCOMPARE(inmuebles, QStringList{QString()});
        SolicitudesABM::Eliminar(id);
        QCOMPARE(IdsDe(QStringLiteral("SELECT idSolicitud FROM SL_Solicitudes ORDER BY idSolicitud"), 0), QList<int>{otra});
        // The only follow-up and the only value belonged to the deleted request, so both tables
        // must end up empty.
        QCOMPARE(IdsDe(QStringLiteral("SELECT idSeguimiento FROM SL_SeguimientosDeSolicitud"), 0), QList<int>{});
        QCOMPARE(IdsDe(QStringLiteral("SELECT idDetalle FROM SL_AtributosDinamicosDeSolicitud"), 0), QList<int>{});
    }

    void buscador_data()
    {
        QTest::addColumn<int>("tipoInmueble");
        QTest::addColumn<bool>("cochera");
        QTest::addColumn<QList<int>>("esperadas"); // indexes: 0 any type, 1 type 1, 2 type 1 with garage, 3 inactive
        // The criteria describe a property here. Without a garage it cannot serve request 2, which
        // demands one, but it does serve request 0, which accepts any type.
        QTest::newRow("tipo 1 sin cochera") << 1 << false << QList<int>{1, 0};
        // A garage is something extra for requests that did not ask for it, so 0 and 1 still match
        // alongside 2. The inactive request 3 stays out although its type fits.
        QTest::newRow("tipo 1 con cochera") << 1 << true << QList<int>{2, 1, 0};
        QTest::newRow("otro tipo") << 2 << true << QList<int>{0};
    }
    void buscador()
    {
        QFETCH(int, tipoInmueble);
        QFETCH(bool, cochera);
        QFETCH(QList<int>, esperadas);
        TBaseDePrueba base;
        Base();
        const int ana = Fixtura::Persona(QStringLiteral("Ana"));
        QList<int> ids;
        for (int i = 0; i < 4; ++i) {
            TSolicitud s;
            s.solicitante = ana;
            s.fecha = QDate(2026, 3, 1 + i);
            // Each index differs in one trait: 0 takes any type, 2 wants a garage, 3 is closed.
            // The dates rise with the index, which gives the newest-first order expected.
            s.tipo = i == 0 ? -1 : 1;
            s.garaje = i == 2;
            s.activa = i == 3 ? 0 : 1;
            ids << Solicitud(s);
        }
        TFiltrosInmuebles c;
        c.idTipoInmueble = tipoInmueble;
        c.idPais = 1;
        c.idProvincia = 1;
        c.idLocalidad = 10;
        c.garaje = cochera;
        TPlantillaSQL p;
        BuscarSolicitudes::Preparar(p, c);
        QList<int> esperadasIds;
        for (int i : esperadas) esperadasIds << ids[i];
        QCOMPARE(Ids(p, QStringLiteral("IdSolicitud")), esperadasIds);
    }

    void linkAviso_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("link");
        // The part of the body after the applicant's name, already percent-encoded: %0D%0A is a
        // line break, and the property's code closes the encoded page address.
        const QString cuerpo = QStringLiteral(
            "%2C%20%0D%0ALe%20informamos%20que%20contamos%20con%20un%20nuevo%20inmueble%20que%20se%20ajusta%20a%20sus%20necesidades%20%3A%20%0D%0A"
            "https%3A%2F%2Fejemplo.com%2Fficha%3Fc%3DCA1%20%0D%0A%20%0D%0A%20%0D%0APara%20m%C3%A1s%20informaci%C3%B3n%2C%20contactenos%20en%20"
            "www.ejemplo.com");
        const QString asunto = QStringLiteral("mailto:ana@ejemplo.com?subject=Empresa%20modelo%20%7C%20Novedades&body=Estimado%20");
        QTest::newRow("simple") << QStringLiteral("ana@ejemplo.com") << QStringLiteral("Ana") << asunto + QStringLiteral("Ana") + cuerpo;
        // Each character with a meaning in a link must arrive as plain text: & becomes %26, =
        // becomes %3D, ? becomes %3F and % becomes %25, so a typed "%0A" ends as "%250A".
        // Otherwise the name could add a recipient. The spaces around the address are trimmed.
        QTest::newRow("nombre hostil") << QStringLiteral(" ana@ejemplo.com ") << QStringLiteral("Ana&bcc=x@y.com?\r\n%0A")
                                       << asunto + QStringLiteral("Ana%26bcc%3Dx%40y.com%3F%0D%0A%250A") + cuerpo;
        // An empty expected link stands for a refusal. A comma would address two people and a
        // question mark would start header fields, so neither is accepted as part of one address.
        QTest::newRow("dos destinatarios") << QStringLiteral("ana@ejemplo.com,x@y.com") << QStringLiteral("Ana") << QString();
        QTest::newRow("dirección con consulta") << QStringLiteral("ana@ejemplo.com?bcc=x@y.com") << QStringLiteral("Ana") << QString();
        QTest::newRow("no es una dirección") << QStringLiteral("ana") << QStringLiteral("Ana") << QString();
    }
    void linkAviso()
    {
        QFETCH(QString, email);
        QFETCH(QString, nombre);
        QFETCH(QString, link);
        TBaseDePrueba base;
        // The subject, page address and web site come from the stored settings, so they are
        // written before the link is built.
        GuardarConfiguracion(Config::SeccionConfiguracion, QStringLiteral("EmailSubject"), QStringLiteral("Novedades"));
        GuardarConfiguracion(Config::SeccionConfiguracion, QStringLiteral("LinkFichaInmueble"), QStringLiteral("https://ejemplo.com/ficha?c="));
        GuardarConfiguracion(Config::SeccionConfiguracion, QStringLiteral("WebSite"), QStringLiteral("www.ejemplo.com"));
        const QUrl url = BuscarSolicitudes::LinkAviso(email, nombre, QStringLiteral("CA1"));
        // A refusal comes back as an invalid URL, mapped here to the empty text of the data rows.
        // The fully encoded form is needed because the default one may show some escapes decoded
        // and hide a missing one.
        QCOMPARE(url.isValid() ? url.toString(QUrl::FullyEncoded) : QString(), link);
        if (url.isValid()) QCOMPARE(url.path(), QStringLiteral("ana@ejemplo.com"));
    }

    void validarSeguimiento_data()
    {
        QTest::addColumn<QString>("detalle");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<int>("idInmueble");
        QTest::addColumn<QStringList>("lineas");
        const QStringList sinDetalle{QStringLiteral("- Falta indicar el detalle del seguimiento.")};
        const QStringList sinResolver{QStringLiteral(
            "- El código de inmueble ingresado no corresponde a ningún inmueble, búsquelo con (F4) o déjelo vacío.")};
        // A code of only spaces counts as no code, so an id of 0 is accepted with it.
        QTest::newRow("válido sin inmueble") << QStringLiteral("Llamó") << QStringLiteral("  ") << 0 << QStringList();
        // The id 5 need not exist: validation opens no database and only checks that a typed code
        // came with a resolved id.
        QTest::newRow("válido con inmueble") << QStringLiteral("Llamó") << QStringLiteral("CA1") << 5 << QStringList();
        QTest::newRow("sin detalle") << QStringLiteral("  ") << QString() << 0 << sinDetalle;
        QTest::newRow("código sin resolver") << QStringLiteral("Llamó") << QStringLiteral("ZZ9") << 0 << sinResolver;
    }
    void validarSeguimiento()
    {
        QFETCH(QString, detalle);
        QFETCH(QString, codigo);
        QFETCH(int, idInmueble);
        QFETCH(QStringList, lineas);
        QCOMPARE(SeguimientoDeSolicitudABM::Validar(detalle, codigo, idInmueble), lineas);
        const QVariantMap f = SeguimientoDeSolicitudABM::Fila({QDate(2026, 1, 1), detalle, idInmueble, codigo});
        // An id of 0 means no property and must be stored as null, since 0 would point at a
        // property that does not exist.
        QCOMPARE(f.value(QStringLiteral("idInmueble")).isNull(), idInmueble == 0);
    }
};

HALVORIN_PRUEBA_SIN_VENTANAS(TstSolicitudes)
#include "tst_solicitudes.moc"
