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

    // Writes the project columns and the allowed computers inside the
    // caller's transaction. With comisionFacturable off the billable
    // percentage follows the commission.
    void GuardarProyecto(bool comisionFacturable);

    // The allowed computers are edited in memory and written only with the
    // dialog's save, so a list that would lock this computer out can still
    // be dropped with Cancelar.
    void AbrirAccesos();
    // Both texts are required and the address must be a MAC (kept written
    // as "00-1A-2B-3C-4D-5E"): raises EZupel otherwise.
    void AgregarAcceso(const QString &mac, const QString &descripcion);
    // Takes out the row at that position of qControlAccesosEmpresa.
    void EliminarAcceso(int fila);
    bool AccesosCambiaron() const;
    // Whether the list lets in a computer with these addresses (an empty
    // list lets in every computer).
    bool AccesosIncluyen(const QStringList &macs) const;

    static const QStringList ColumnasProyecto;
    // Generic layouts plus the company's current one, by description.
    static QList<TFormato> LeerFormatos(const QString &tabla, int formatoActual);

private:
    void GuardarAccesos();
    QList<int> m_accesosQuitados;
};
