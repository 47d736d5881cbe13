#pragma once
// The rental, sales and condominium settings of the company's Parametros
// row, the receipt layouts the company can choose, and the computers allowed
// to log in for the company.
#include "session/DMParametros.h"

class TFDMParametrosProyecto : public TFDMParametros {
public:
    struct TFormato {
        int idFormato;
        QString descripcion;
    };
    struct TAcceso {
        int idMacPermitida;
        QString macPermitida;
        QString descripcion;
    };

    // Also opens the project columns, both layout lists and the computers.
    void Abrir() override;

    QVariantMap qParametrosProyecto;
    QList<TFormato> qFormatosImpPagosInq;
    QList<TFormato> qFormatosImpPagosProp;
    QList<TAcceso> qControlAccesosEmpresa;

    // Writes the project columns inside the caller's transaction. With
    // comisionFacturable off the billable percentage follows the commission.
    void GuardarProyecto(bool comisionFacturable);

    // The allowed computers are saved row by row, each at once in a
    // transaction of its own (not with the dialog's save).
    void AbrirAccesos();
    // Both texts are required: raises EZupel otherwise.
    void AgregarAcceso(const QString &mac, const QString &descripcion);
    void EliminarAcceso(int idMacPermitida);

    static const QStringList ColumnasProyecto;
    // Generic layouts plus the company's current one, by description.
    static QList<TFormato> LeerFormatos(const QString &tabla, int formatoActual);
    // The network (MAC) address of this computer, as the login compares it.
    static QString MacDeEstaPC();
};
