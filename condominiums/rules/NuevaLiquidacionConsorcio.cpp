/*
 * Prepares and checks the data for a new settlement without writing anything. Iniciales derives
 * dates from today, AlElegir turns the chosen condominium's stored due days into dates through
 * PrimerVto and SegundoVto, and Validar compares the outcome with the latest settlement. No state
 * is kept between calls. Consorcios and AlElegir take the company from the session user.
 */
#include "condominiums/rules/NuevaLiquidacionConsorcio.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "session/Globales.h"

using namespace NuevaLiquidacionConsorcio;

namespace {
// The default argument {} is an invalid connection, so callers that pass none end up on the shared
// one.
QSqlDatabase Db(QSqlDatabase db) { return db.isValid() ? db : TDM::Conexion(); }
}

TDatos NuevaLiquidacionConsorcio::Iniciales(const QDate &hoy)
{
    TDatos d;
    d.fecha = hoy;
    d.desde = QDate(hoy.year(), hoy.month(), 1);
    d.hasta = hoy;
    // Adding a month to the first day also rolls the year: on 15 December 2024 this gives month 1
    // of 2025.
    const QDate siguiente = d.desde.addMonths(1);
    d.mes = siguiente.month();
    d.anio = siguiente.year();
    d.primerVto = hoy;
    return d;
}

QList<std::pair<int, QString>> NuevaLiquidacionConsorcio::Consorcios(QSqlDatabase db)
{
    TConsulta q(Db(db), QStringLiteral("SELECT idConsorcio, nombre FROM CO_Consorcios WHERE idEmpresa = :e ORDER BY nombre, idConsorcio"));
    q.Bind(QStringLiteral("e"), Sesion::UsuarioActual.idEmpresa).Exec();
    QList<std::pair<int, QString>> r;
    while (q.Next()) r.append({q.Valor(0).toInt(), ComoTexto(q.Valor(1))});
    return r;
}

QDate NuevaLiquidacionConsorcio::PrimerVto(const QVariant &dia, int mes, int anio)
{
    const QDate d(anio, mes, NVL(dia, 10).toInt());
    return d.isValid() ? d : QDate(anio, mes, 10);
}

QDate NuevaLiquidacionConsorcio::SegundoVto(const QVariant &dia, int mes, int anio)
{
    const QDate primero(anio, mes, 1);
    const int n = NVL(dia, 15).toInt();
    // Zero or a negative day counts as no day. The min below only caps the top, so 31 in February
    // 2023 becomes 28.
    if (n < 1) return QDate(anio, mes, 15);
    return QDate(anio, mes, std::min(n, primero.daysInMonth()));
}

TConsorcioElegido NuevaLiquidacionConsorcio::AlElegir(int idConsorcio, int mes, int anio, QSqlDatabase db)
{
    TConsulta q(Db(db), QStringLiteral("SELECT direccion, primerVto, aplicaVto2, segundoVto FROM CO_Consorcios "
                                       "WHERE idConsorcio = :c AND idEmpresa = :e"));
    // Filtering by company makes another company's id fail like an unknown one.
    q.Bind(QStringLiteral("c"), idConsorcio).Bind(QStringLiteral("e"), Sesion::UsuarioActual.idEmpresa).Exec();
    if (!q.Next()) throw EZupel(QStringLiteral("No se encontró el consorcio %1.").arg(idConsorcio));
    TConsorcioElegido r;
    r.direccion = ComoTexto(q.Valor(0));
    r.primerVto = PrimerVto(q.Valor(1), mes, anio);
    // A null flag counts as false, and segundoVto then stays null.
    if (ComoBool(NVL(q.Valor(2), false))) r.segundoVto = SegundoVto(q.Valor(3), mes, anio);
    return r;
}

QDate NuevaLiquidacionConsorcio::FechaUltimaLiquidacion(int idConsorcio, QSqlDatabase db)
{
    // Latest means the highest idLiquidacion, not the latest date, and only the first row is read.
    TConsulta q(Db(db), QStringLiteral("SELECT fecha FROM CO_Liquidaciones WHERE idConsorcio = :c ORDER BY idLiquidacion DESC"));
    q.Bind(QStringLiteral("c"), idConsorcio).Exec();
    return q.Next() ? ComoFecha(q.Valor(0)) : QDate();
}

QStringList NuevaLiquidacionConsorcio::Validar(const TDatos &d, QSqlDatabase db)
{
    if (d.idConsorcio <= 0) return {MensajeSinConsorcio()};
    QStringList faltas;
    const QDate ultima = FechaUltimaLiquidacion(d.idConsorcio, db);
    // The same day is accepted: after a settlement of 10 May, 9 May is refused and 10 May passes.
    if (ultima.isValid() && d.fecha < ultima)
        faltas << QStringLiteral("- La fecha de la liquidación no puede ser anterior a la de la última liquidación del consorcio.");
    return faltas;
}

QString NuevaLiquidacionConsorcio::MensajeSinConsorcio() { return QStringLiteral("Debe seleccionar un consorcio"); }
QString NuevaLiquidacionConsorcio::Confirmar()
{
    return QStringLiteral("¿ Confirma generar la liquidación para los datos proporcionados ?");
}
