#pragma once
// The new-settlement dialog's defaults and checks: settlement date today, the
// expense period from the first of the month to today, the month settled the
// next one, and the due dates in the month settled.
#include <QDate>
#include <QList>
#include <utility>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace NuevaLiquidacionConsorcio {
struct TDatos {
    int idConsorcio = 0;
    QDate fecha, desde, hasta;
    int mes = 0, anio = 0;
    QDate primerVto;
    QDate segundoVto; // null without a second due date
};
TDatos Iniciales(const QDate &hoy);
// The company's condominiums by name: id and name.
QList<std::pair<int, QString>> Consorcios(QSqlDatabase db = {});

// Day `dia` of the month settled; a day the month lacks (or none) gives the 10th.
QDate PrimerVto(const QVariant &dia, int mes, int anio);
// Day `dia` (15 when null) of the month settled; a day the month lacks gives
// its last day.
QDate SegundoVto(const QVariant &dia, int mes, int anio);

struct TConsorcioElegido {
    QString direccion;
    QDate primerVto;
    QDate segundoVto; // null when the condominium has no second due date
};
// What choosing a condominium shows and sets; EZupel when it is not one of
// the company's.
TConsorcioElegido AlElegir(int idConsorcio, int mes, int anio, QSqlDatabase db = {});

// The date of the condominium's latest settlement (null without one).
QDate FechaUltimaLiquidacion(int idConsorcio, QSqlDatabase db = {});
// "Debe seleccionar un consorcio" without one; the back-dated settlement line
// otherwise.
QStringList Validar(const TDatos &d, QSqlDatabase db = {});
QString MensajeSinConsorcio();
QString Confirmar();
}
