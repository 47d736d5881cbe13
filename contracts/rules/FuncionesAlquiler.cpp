/*
 * Works out a contract's dates and late interest, and reads or writes single facts of its row. The
 * date functions are pure and build on each other: NoAntesDelInicio holds both the first due date
 * and the interest start at the contract's start, and GuardarFechaFinContrato stores what
 * CalcularFechaFinContrato gives.
 */
#include "contracts/rules/FuncionesAlquiler.h"
#include "db/Consulta.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include <cstdlib>

int CalcularMesesEntreFechas(const QDate &desde, const QDate &hasta)
{
    if (desde > hasta) return 0;
    const int meses = (hasta.year() * 12 + hasta.month()) - (desde.year() * 12 + desde.month());
    // A started month counts whole: 15/01 to 20/03 is 2 + 1 = 3, while 15/01 to 10/03 stays 2.
    return meses + (desde.day() < hasta.day() ? 1 : 0);
}

QDate CalcularFechaFinContrato(const QDate &inicio, int duracionMeses, bool restarUnDia)
{
    const QDate fin = inicio.addMonths(duracionMeses); // keeps the day, or the month's last
    // The day comes off after the months are added: 01/03/2025 plus 12 months is 01/03/2026,
    // stored as 28/02/2026.
    return restarUnDia ? fin.addDays(-1) : fin;
}

QDate CalcularFechaPrimerVto(const QDate &inicio, int diaVto)
{
    const QDate vto(inicio.year(), inicio.month(), diaVto);
    if (!vto.isValid())
        throw EZupel(QStringLiteral("El día de vencimiento %1 no existe en %2 de %3.")
                         .arg(diaVto).arg(MesEnLetras(inicio.month())).arg(inicio.year()));
    // A start on 20/03 with due day 10 gives 10/03, which is moved up to 20/03.
    return NoAntesDelInicio(vto, inicio);
}

QDate NoAntesDelInicio(const QDate &fecha, const QDate &inicio)
{
    return inicio.isValid() && fecha.isValid() && fecha < inicio ? inicio : fecha;
}

bool EsAlquilerActivo(int idAlquiler)
{
    TConsulta q(QStringLiteral("SELECT activo FROM Alquileres WHERE idAlquiler = :id"));
    q.Bind(QStringLiteral("id"), idAlquiler).Exec();
    if (!q.Next()) throw EZupel(QStringLiteral("No se encontró el alquiler %1.").arg(idAlquiler));
    return ComoBool(NVL(q.Valor(0), true));
}

void GuardarFechaFinContrato(int idAlquiler)
{
    TConsulta q(QStringLiteral("SELECT fecha, duracionContrato FROM Alquileres WHERE idAlquiler = :id"));
    q.Bind(QStringLiteral("id"), idAlquiler).Exec();
    if (!q.Next()) throw EZupel(QStringLiteral("No se encontró el alquiler %1.").arg(idAlquiler));
    const QDate inicio = ComoFecha(q.Valor(0));
    const QVariant duracion = q.Valor(1);
    if (!inicio.isValid() || duracion.isNull())
        throw EZupel(QStringLiteral("El alquiler %1 no tiene fecha de inicio o duración.").arg(idAlquiler));
    const int meses = duracion.toInt();
    // A typed null date, so that a contract without limit clears any end date stored earlier.
    const QVariant fin = meses == 0 ? QVariant(QMetaType::fromType<QDate>())
                                    : FechaParaBD(CalcularFechaFinContrato(inicio, meses, true));
    EjecutarSQL(QStringLiteral("UPDATE Alquileres SET fechaFinContrato = :f WHERE idAlquiler = :id"),
                {{QStringLiteral("f"), fin}, {QStringLiteral("id"), idAlquiler}});
}

Currency MoraDeSaldo(Currency saldo, const QDate &vencimiento, const QDate &fecha, int diaInicialCalculoMora,
                     Currency porcMoraDiario, const QDate &inicioContrato)
{
    // On the due date itself there is no interest yet; it begins the day after.
    if (!vencimiento.isValid() || !fecha.isValid() || fecha <= vencimiento || saldo <= Currency()) return {};
    const QDate inicio = NoAntesDelInicio(QDate(vencimiento.year(), vencimiento.month(), 1).addDays(diaInicialCalculoMora - 1),
                                          inicioContrato);
    // Both ends count. Due 10/03 with interest from day 1, on 20/03 it is 19 + 1 = 20 days; a
    // balance of 1000 at 0.1 percent a day then bears 20.
    const int dias = int(std::abs(inicio.daysTo(fecha))) + 1;
    return Currency::MulDiv(porcMoraDiario, saldo, dias, 100);
}

QDate VencimientoDelPago(const QDate &fechaProxVto)
{
    // A null result makes MoraDeSaldo answer zero.
    return fechaProxVto.isValid() ? fechaProxVto.addMonths(-1) : QDate();
}
