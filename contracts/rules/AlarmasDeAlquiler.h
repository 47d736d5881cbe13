#pragma once
// The alarms of a contract: notes shown when a tenant payment is entered,
// until someone deactivates them. The alarms window keeps them as cached
// rows and writes every pending change at once, in one transaction.
#include <QList>
#include <QString>
#include <QVariantMap>

class TFilasEnCache;

namespace AlarmasDeAlquiler {
// Columns "Alarma" (the type), "Detalle", "Activa" ("Sí"/"No").
void Configurar(TFilasEnCache &filas);
// The contract's alarms, all or only the active ones.
void Cargar(TFilasEnCache &filas, int idAlquiler, bool soloActivas);
// The values of a row as the alarm dialog leaves them.
QVariantMap Fila(int idAlquiler, int idAlarmaGenerica, const QString &descTipo, const QString &detalle, bool activa);
bool EstaActiva(const TFilasEnCache &filas, int fila);
// Writes every pending change in one transaction; after the commit the rows
// as written become the loaded ones. Raises EZupel, the rows still pending.
void Aplicar(TFilasEnCache &filas);
// The row inactive, then every pending change written (Aplicar).
void Desactivar(TFilasEnCache &filas, int fila);
}

namespace AlarmaAlquilerABM {
constexpr int LargoMaximoDetalle = 100;
struct TTipoAlarma {
    int idAlarma;
    QString descripcion;
};
// The current company's alarm types, by description.
QList<TTipoAlarma> Tipos();
// The message of an accept without a type; empty when a type is chosen.
QString Validar(int idAlarmaGenerica);
}

namespace InformeAlarmasAlquiler {
// The active alarms of the company's contracts, by folder number.
QString SQLInforme();
}
