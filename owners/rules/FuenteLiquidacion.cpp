/*
 * Loads contracts, tenant payments, payment lines, owner concepts and cap flags from the database
 * for the owner settlement. The row readers and the SELECT texts for debt payments and concepts
 * are shared by both sources, so a row gives the same values whichever one reads it.
 * TFuenteDirecta runs its reads at each call, while TFuenteLote fills maps when it is built and
 * then answers from them. Three flags record which parts a set has read, so that a missing entry
 * can be told apart from one not looked up; in the second case the set asks its own
 * TFuenteDirecta.
 */
#include "owners/rules/FuenteLiquidacion.h"
#include "clients/rules/Inmueble.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "session/Globales.h"
#include <QSqlRecord>
#include <QStringList>
#include <functional>

namespace {
// An invalid connection, the default of the public functions, stands for the program's own one.
QSqlDatabase Con(const QSqlDatabase &db) { return db.isValid() ? db : TDM::Conexion(); }
// NULL becomes 0, which TPagoDeudaProp takes as "no end instalment" or "no end month".
int Entero(const QVariant &v) { return v.isNull() ? 0 : v.toInt(); }

// The column order is fixed by its readers: PagoDeudaDe takes positions 0 to 8 and LeerMesesDeuda
// groups by position 9, the contract.
const QString SelectPagosDeuda = QStringLiteral(
    "SELECT idPago, NroPago, NroPagoHasta, nroMesPagado, AnioPagado, nroMesPagadoHasta, AnioPagadoHasta, pagado, idPagoApropietario, "
    "idAlquiler FROM PagosAlquilerEnc ");

// Any idPagoApropietario that is not NULL counts as paid out to the owner, while the tenant's side
// needs `pagado` to be exactly 1.
TPagoDeudaProp PagoDeudaDe(const TConsulta &q)
{
    TPagoDeudaProp p;
    p.idPago = Entero(q.Valor(0));
    p.nroPago = Entero(q.Valor(1));
    p.nroPagoHasta = Entero(q.Valor(2));
    p.mes = Entero(q.Valor(3));
    p.anio = Entero(q.Valor(4));
    p.mesHasta = Entero(q.Valor(5));
    p.anioHasta = Entero(q.Valor(6));
    p.pagado = Entero(q.Valor(7)) == 1;
    p.pagadoAlPropietario = !q.Valor(8).isNull();
    return p;
}

// The text ends in AND, so each user must append a condition. Position 5, the contract, serves
// only to group the rows of a set.
const QString SelectConceptos = QStringLiteral(
    "SELECT idConcepto, descripcion, monto, mes, anio, idAlquiler FROM ConceptosProgramadosPropietarios "
    "WHERE idPagoAplicado IS NULL AND ");

TConceptoPendienteProp ConceptoDe(const TConsulta &q)
{
    // The values follow the declaration order of TConceptoPendienteProp's fields; reordering that
    // struct would put month and year in the wrong place.
    return {q.Valor(0).toInt(), ComoTexto(q.Valor(1)), Currency::FromVariant(q.Valor(2), Currency()), q.Valor(3).toInt(), q.Valor(4).toInt()};
}

using PagoAPropietario::Lista;
}

// Months are compared as year * 12 + month. From 11/2023 to 2/2024 the keys run from 24287 to
// 24290, so Cubre accepts four months. An end month without an end year is taken in the starting
// year.
int TPagoDeudaProp::Hasta() const
{
    return mesHasta > 0 ? (anioHasta > 0 ? anioHasta : anio) * 12 + mesHasta : Desde();
}

// ---- One settlement: each read when asked ----

QSqlDatabase TFuenteDirecta::Db() const { return Con(m_db); }

PagoAPropietario::TPagoLeido TFuenteDirecta::Pago(int idPago) const { return PagoAPropietario::LeerPagoAlquiler(idPago, Db()); }

TAlquiler TFuenteDirecta::Alquiler(int idAlquiler) const
{
    TAlquiler a;
    a.Cargar(idAlquiler);
    return a;
}

TLineasPago TFuenteDirecta::Lineas(int idPago) const { return FuncionesCobranzas::LineasDePago(idPago, Db()); }

std::vector<TConceptoPendienteProp> TFuenteDirecta::ConceptosPendientes(int idAlquiler) const
{
    // Year, month and id is also the order LeerConceptos keeps within a contract, so both sources
    // list the concepts alike.
    TConsulta q(Db(), SelectConceptos + QStringLiteral("idAlquiler = :a ORDER BY anio, mes, idConcepto"));
    q.Bind(QStringLiteral("a"), idAlquiler).Exec();
    std::vector<TConceptoPendienteProp> r;
    while (q.Next()) r.push_back(ConceptoDe(q));
    return r;
}

bool TFuenteDirecta::AplicaTope(int idTipoInmueble) const { return AplicaTopeFacturableAlq(idTipoInmueble); }

std::vector<TPagoDeudaProp> TFuenteDirecta::PagosDeuda(int idAlquiler) const
{
    TConsulta q(Db(), SelectPagosDeuda + QStringLiteral("WHERE idAlquiler = :id ORDER BY NroPago, idPago"));
    q.Bind(QStringLiteral("id"), idAlquiler).Exec();
    std::vector<TPagoDeudaProp> r;
    while (q.Next()) r.push_back(PagoDeudaDe(q));
    return r;
}

// ---- A set of contracts: read once ----

TFuenteLote::TFuenteLote(const QList<int> &ids, const QSqlDatabase &db) : m_directa(db)
{
    // With no ids no flag is set and the maps stay empty, so each question goes to the direct
    // source; it also avoids building an empty IN list.
    if (ids.isEmpty()) return;
    // The other constructor takes `p` by reference, so it sees the bindings Lista adds whatever
    // the order in which the arguments are evaluated.
    QVariantMap p;
    *this = TFuenteLote(QStringLiteral("%1 IN (") + Lista(ids, p) + u')', p, db);
}

TFuenteLote::TFuenteLote(const QString &condicion, const QVariantMap &p, const QSqlDatabase &dbDado) : m_directa(dbDado)
{
    const QSqlDatabase db = Con(dbDado);
    // The condition on each statement's own contract column.
    const auto de = [&condicion](const char *columna) { return condicion.arg(QLatin1String(columna)); };
    // The condition goes in with its %1 still open, because this reader puts a different column in
    // each of its two statements. LeerPagos, in contrast, receives finished text.
    LeerContratos(condicion, p, db);
    LeerMesesDeuda(condicion, p, db);
    // What a settlement can still take: the payments not paid out to the owner.
    LeerPagos(de("P.idAlquiler") + QStringLiteral(" AND P.idPagoApropietario IS NULL"),
              QStringLiteral("SELECT idPago FROM PagosAlquilerEnc WHERE ") + de("idAlquiler") + QStringLiteral(" AND idPagoApropietario IS NULL"),
              p, db);
    LeerConceptos(condicion, p, db);
    LeerTipos(db);
}

// Concepts and month table keep their flags off, so ConceptosPendientes and PagosDeuda go to the
// connection even for the contracts loaded here.
TFuenteLote TFuenteLote::DePagos(const QList<int> &idsPago, const QSqlDatabase &dbDado)
{
    TFuenteLote f(dbDado);
    if (idsPago.isEmpty()) return f;
    const QSqlDatabase db = Con(dbDado);
    QVariantMap p;
    const QString ids = Lista(idsPago, p);
    f.LeerContratos(QStringLiteral("%1 IN (SELECT idAlquiler FROM PagosAlquilerEnc WHERE idPago IN (") + ids + QStringLiteral("))"), p, db);
    // There is no filter on idPagoApropietario, unlike in the constructor: payments already paid
    // out to the owner are loaded too when their ids are given.
    f.LeerPagos(QStringLiteral("P.idPago IN (") + ids + u')', ids, p, db);
    f.LeerTipos(db);
    return f;
}

TFuenteLote TFuenteLote::DeConceptos(const QList<int> &idsAlquiler, const QSqlDatabase &dbDado)
{
    TFuenteLote f(dbDado);
    if (idsAlquiler.isEmpty()) return f;
    QVariantMap p;
    f.LeerConceptos(QStringLiteral("%1 IN (") + Lista(idsAlquiler, p) + u')', p, Con(dbDado));
    // No contract is loaded here, so Contiene answers false and a contract without an entry would
    // be queried again. try_emplace adds an empty list only where the read left none.
    for (const int id : idsAlquiler) f.m_conceptos.try_emplace(id); // none pending is an answer too
    return f;
}

// Loads the contracts with their property and people first, then hangs the price steps on them;
// the second statement needs the map filled by the first.
void TFuenteLote::LeerContratos(const QString &condicion, const QVariantMap &p, const QSqlDatabase &db)
{
    const auto de = [&condicion](const char *columna) { return condicion.arg(QLatin1String(columna)); };
    {
        // The columns of TAlquiler::Cargar, with the property and the people
        // the settlement reads.
        TConsulta q(db, QStringLiteral(
            "SELECT A.idAlquiler, A.cantMesesDeposito, A.duracionContrato, A.idRecaudadora, A.diaVto, A.diaVtoPropietario, "
            "A.numCarpeta, A.diaInicialCalculoMora, A.fecha, A.fechaPrimerVto, A.fechaCancelacion, A.porcMoraDiario, "
            "A.activo, A.sinLimite, A.cancelado, A.descInternaInmueble, A.NombrePropietario, A.montoAlquiler, A.idMoneda, "
            "M.Nombre AS Moneda, A.porcComisionInmo, A.porcComisionFacturable, A.topeFacturable, A.ajusteComision, "
            "A.obsOperacion, A.AlquilerGarantizado, A.idInmueble, A.idInquilino, "
            "R.idRescision, "
            "I.idPropietario AS xPropietario, I.idTipoInmueble AS xTipo, I.codigo AS xCodigo, I.direccion AS xDireccion, "
            "I.numero AS xNumero, I.piso AS xPiso, I.dpto AS xDpto, T.Nombre AS xNombreTipo, "
            "P.Nombre AS xNombrePropietario, P.idCondIVA AS xCondIva, Q.Nombre AS xInquilino, A.idEmpresa AS xEmpresa "
            "FROM Alquileres A LEFT JOIN Monedas M ON M.idMoneda = A.idMoneda "
            "LEFT JOIN RescisionesAlquilerEnc R ON R.idAlquiler = A.idAlquiler JOIN Inmuebles I ON I.idInmueble = A.idInmueble LEFT JOIN TiposDeInmuebles T ON T.idTipo = I.idTipoInmueble "
            "LEFT JOIN Personas P ON P.idPersona = I.idPropietario LEFT JOIN Personas Q ON Q.idPersona = A.idInquilino "
            "WHERE ") + de("A.idAlquiler"));
        // The company is checked on each row read, not in the condition: the
        // embedded engine would take the company's index and walk every
        // contract of the agency instead of looking the set up by its ids.
        q.Bind(p).Exec();
        const QSqlRecord registro = q.Registro();
        const TColumnasAlquiler columnas(registro);
        // Positions are looked up by name once, before the loop. The x aliases keep the joined
        // columns apart, since several of the tables have a `Nombre`.
        const auto x = [&](const char *n) { return registro.indexOf(QString::fromLatin1(n)); };
        const int cProp = x("xPropietario"), cTipo = x("xTipo"), cCodigo = x("xCodigo"), cDir = x("xDireccion"), cNum = x("xNumero"),
                  cPiso = x("xPiso"), cDpto = x("xDpto"), cNombreTipo = x("xNombreTipo"), cNombreProp = x("xNombrePropietario"),
                  cIva = x("xCondIva"), cInq = x("xInquilino"), cInmueble = columnas.Posicion(TColumnasAlquiler::IdInmueble),
                  cIdInq = columnas.Posicion(TColumnasAlquiler::IdInquilino), cEmpresa = x("xEmpresa");
        // Holds the query by reference, so each call reads the row the loop stands on.
        const std::function<QVariant(int)> valor = [&q](int i) { return q.Valor(i); };
        while (q.Next()) {
            // A contract of another company stays out of m_alquileres, so its steps are skipped
            // below and Contiene answers false for it.
            if (q.Valor(cEmpresa).toInt() != UsuarioActual.idEmpresa) continue;
            TAlquiler a;
            a.CargarDesdeQuery(columnas, valor);
            TInmueble &i = a.Inmueble;
            i.idInmueble = q.Valor(cInmueble).toInt();
            i.idPropietario = q.Valor(cProp).toInt();
            i.idTipoInmueble = q.Valor(cTipo).toInt();
            i.Codigo = ComoTexto(q.Valor(cCodigo));
            i.direccion = ComoTexto(q.Valor(cDir));
            i.numero = ComoTexto(q.Valor(cNum));
            i.piso = ComoTexto(q.Valor(cPiso));
            i.dpto = ComoTexto(q.Valor(cDpto));
            i.TipoInmueble = ComoTexto(q.Valor(cNombreTipo));
            i.Propietario.idPersona = i.idPropietario;
            i.Propietario.Nombre = ComoTexto(q.Valor(cNombreProp));
            i.Propietario.idCondIVA = ComoTexto(q.Valor(cIva));
            a.Inquilino.idPersona = q.Valor(cIdInq).toInt();
            a.Inquilino.Nombre = ComoTexto(q.Valor(cInq));
            // emplace keeps the first row of a contract: if the join with the rescissions gave
            // several rows for it, the later ones would change nothing.
            m_alquileres.emplace(a.idAlquiler, std::move(a));
        }
    }
    {
        // Ordering by idAjuste within the contract makes the steps enter Ajustes in the order of
        // their ids.
        TConsulta q(db, QStringLiteral("SELECT idAlquiler, nroMesDesde, nroMesHasta, monto, topeFacturable, totalAlq "
                                       "FROM AjustesDeAlquiler WHERE ") + de("idAlquiler") + QStringLiteral(" ORDER BY idAlquiler, idAjuste"));
        q.Bind(p).Exec();
        while (q.Next()) {
            const auto it = m_alquileres.find(q.Valor(0).toInt());
            if (it == m_alquileres.end()) continue;
            TAjuste aj;
            aj.SetNroMesDesde(q.Valor(1).toInt());
            aj.SetNroMesHasta(q.Valor(2).toInt());
            aj.monto = Currency::FromVariant(q.Valor(3));
            aj.topeFacturable = Currency::FromVariant(q.Valor(4), Currency());
            aj.SetTotalAlq(Currency::FromVariant(q.Valor(5), Currency()));
            it->second.Ajustes.Agregar(aj);
        }
    }
}

void TFuenteLote::LeerMesesDeuda(const QString &condicion, const QVariantMap &p, const QSqlDatabase &db)
{
    // From here on, a loaded contract without rows means "no payments" and PagosDeuda answers an
    // empty list without a query.
    m_conMeses = true;
    // After the contract, the order is the one TFuenteDirecta::PagosDeuda uses, and push_back
    // preserves it in each contract's list.
    TConsulta q(db, SelectPagosDeuda + QStringLiteral("WHERE ") + condicion.arg(QLatin1String("idAlquiler")) +
                        QStringLiteral(" ORDER BY idAlquiler, NroPago, idPago"));
    q.Bind(p).Exec();
    while (q.Next()) m_pagosDeuda[q.Valor(9).toInt()].push_back(PagoDeudaDe(q));
}

// Both arguments must select the same payments: Lineas looks in m_pagos to decide whether m_lineas
// can answer, so a payment loaded without its lines would seem to have none.
void TFuenteLote::LeerPagos(const QString &condicionPagos, const QString &idsPagos, const QVariantMap &p, const QSqlDatabase &db)
{
    // The elements are taken by non-const reference so that each payment can be moved into the map
    // instead of copied.
    for (PagoAPropietario::TPagoLeido &l : PagoAPropietario::LeerPagosAlquiler(condicionPagos, p, db))
        m_pagos.emplace(l.fila.idPago, std::move(l));
    m_lineas = FuncionesCobranzas::LineasDePagos(idsPagos, p, db);
}

void TFuenteLote::LeerConceptos(const QString &condicion, const QVariantMap &p, const QSqlDatabase &db)
{
    m_conConceptos = true;
    TConsulta q(db, SelectConceptos + condicion.arg(QLatin1String("idAlquiler")) + QStringLiteral(" ORDER BY idAlquiler, anio, mes, idConcepto"));
    q.Bind(p).Exec();
    while (q.Next()) m_conceptos[q.Valor(5).toInt()].push_back(ConceptoDe(q));
}

// Reads all the property types of the company, whatever the condition of the set. A NULL flag
// counts as not applying the cap.
void TFuenteLote::LeerTipos(const QSqlDatabase &db)
{
    m_conTipos = true;
    TConsulta q(db, QStringLiteral("SELECT idTipo, aplicaTopeFacturableAlq FROM TiposDeInmuebles WHERE idEmpresa = :idEmpresa"));
    q.Bind(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa).Exec();
    while (q.Next()) m_aplicaTope[q.Valor(0).toInt()] = ComoBool(NVL(q.Valor(1), false));
}

// What the set did not read is read directly: a source for a set never
// answers less than the connection would.
PagoAPropietario::TPagoLeido TFuenteLote::Pago(int idPago) const
{
    // A payment read directly is not kept, so asking for it again reads it again.
    const auto it = m_pagos.find(idPago);
    return it == m_pagos.end() ? m_directa.Pago(idPago) : it->second;
}

TAlquiler TFuenteLote::Alquiler(int idAlquiler) const
{
    const auto it = m_alquileres.find(idAlquiler);
    return it == m_alquileres.end() ? m_directa.Alquiler(idAlquiler) : it->second;
}

TLineasPago TFuenteLote::Lineas(int idPago) const
{
    // The test is on the payment, not on its lines: a payment that was read and has no entry in
    // m_lineas simply has no lines.
    if (!m_pagos.count(idPago)) return m_directa.Lineas(idPago);
    const auto it = m_lineas.find(idPago);
    return it == m_lineas.end() ? TLineasPago() : it->second;
}

std::vector<TConceptoPendienteProp> TFuenteLote::ConceptosPendientes(int idAlquiler) const
{
    // There are three cases: an entry answers, even an empty one; a loaded contract without an
    // entry has nothing pending if the concepts were read; anything else goes to the connection.
    if (const auto it = m_conceptos.find(idAlquiler); it != m_conceptos.end()) return it->second;
    if (m_conConceptos && Contiene(idAlquiler)) return {};
    return m_directa.ConceptosPendientes(idAlquiler);
}

bool TFuenteLote::AplicaTope(int idTipoInmueble) const
{
    // Once the types are read there is no fallback: a type that is not among the company's answers
    // false.
    if (!m_conTipos) return m_directa.AplicaTope(idTipoInmueble);
    const auto it = m_aplicaTope.find(idTipoInmueble);
    return it != m_aplicaTope.end() && it->second;
}

std::vector<TPagoDeudaProp> TFuenteLote::PagosDeuda(int idAlquiler) const
{
    // Both tests are needed. After DePagos the contracts are loaded but their months are not, and
    // a contract outside the set may still have payments.
    if (!m_conMeses || !Contiene(idAlquiler)) return m_directa.PagosDeuda(idAlquiler);
    const auto it = m_pagosDeuda.find(idAlquiler);
    return it == m_pagosDeuda.end() ? std::vector<TPagoDeudaProp>() : it->second;
}
