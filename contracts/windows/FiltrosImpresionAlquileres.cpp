/*
 * Asks whether to include the payments, ticked by default, and leaves the answer in the public
 * check box for the caller to read once the dialog is accepted.
 */
#include "contracts/windows/FiltrosImpresionAlquileres.h"
#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

TFFiltrosImpresionAlquileres::TFFiltrosImpresionAlquileres(QWidget *parent) : TFFormBase(parent)
{
    setWindowTitle(QStringLiteral("Opciones de Impresión"));
    SetTitulo(QStringLiteral("Opciones de Impresión"));
    auto *raiz = new QVBoxLayout(Cuerpo());
    chkDetallePagos = new QCheckBox(QStringLiteral(" Incluir el detalle de pagos para cada contrato"), Cuerpo());
    chkDetallePagos->setChecked(true);
    raiz->addWidget(chkDetallePagos);
    auto *imprimir = new QPushButton(QStringLiteral("Imprimir"), Cuerpo());
    // Only closes the dialog as accepted; nothing is printed here.
    connect(imprimir, &QPushButton::clicked, this, &QDialog::accept);
    raiz->addWidget(imprimir, 0, Qt::AlignRight);
}
