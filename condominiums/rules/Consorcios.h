#pragma once
// The condominium list: its query and the delete, which is refused while the
// condominium has expenses or settlements and otherwise removes its units and
// its row in one transaction.
#include <QSqlDatabase>
#include <QString>

namespace Consorcios {
// The company's condominiums with their locality's name; binds :idEmpresa
// and holds the search placeholder of the list template.
QString SQLListado();

QString TextoConfirmarEliminacion(const QString &nombre);
QString MensajeConRelaciones();
// True when an expense or a settlement points to the condominium.
bool TieneRelaciones(int idConsorcio);
// One transaction: refused (EZupel with MensajeConRelaciones) when related,
// checked inside the transaction; otherwise the units, then the row.
void Eliminar(int idConsorcio);
}
