#pragma once
// The maker's notices to the agencies (MensajesParaEmpresas). A notice is
// for the current company when it is active, addressed to the company or to
// every company (-1), and the company is not among those excluded from it
// (MensajesEmpresasExcluidos).
#include <QDateTime>
#include <QList>
#include <QString>

struct TAvisoVarentis {
    int idMensaje = 0;
    QDateTime fecha;
    QString titulo;
    QString descripcion;
    QString link;
    // The grid's short text: the first 68 characters and " ...", always.
    QString DescCorta() const;
};

namespace AvisosVarentis {
int Contar(int idEmpresa);
QList<TAvisoVarentis> Listar(int idEmpresa); // newest first
}
