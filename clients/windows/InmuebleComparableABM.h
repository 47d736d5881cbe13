#pragma once
// TFInmuebleComparableABM: one comparable property of an appraisal, edited
// on a copy of its row; on Accepted the caller writes what it answers to the
// list (InmuebleComparableABM::Escribir), nothing otherwise.
//
//   TFInmuebleComparableABM d(this);
//   d.Inicializar(u'M', fila, codigoDelInmueble); // 'A' new, 'M' change, 'D' view
//   if (d.exec() == QDialog::Accepted) InmuebleComparableABM::Escribir(lista, fila, d.Valores());
#include "base/CapaVentanas.h"
#include "clients/rules/InmuebleComparableABM.h"
#include "widgets/DialogoBase.h"
#include <QVariantMap>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;

class TFInmuebleComparableABM : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFInmuebleComparableABM(QWidget *parent = nullptr);

    // 'A' starts from the company's country, province and locality.
    void Inicializar(QChar modo, const QVariantMap &fila, const QString &codigo);
    // The edited values, with the place ids the row (or, when new, the company) gave.
    TInmuebleComparable Valores() const;
    // The picture chosen in this run; in 'M' the row's until changed; empty after "Eliminar".
    QString RutaImagen() const { return m_rutaImagen; }

    QTabWidget *PageControl;
    QComboBox *DBLCLocalidad;
    QLineEdit *DBEDireccion, *DBEPiso, *DBEDepto, *DBEMedidas, *DBESuperficie, *DBEValor, *DBENombreFuente, *DBETelefonoFuente,
        *DBELinkFuente;
    QPlainTextEdit *DBMDescripcion;
    QLabel *IImagen;
    QToolButton *BCargarImagen, *BEliminarImagen;
    QAction *ACargarImagen, *AeliminarImagen;

    void ACargarImagenExecute();
    void AeliminarImagenExecute();
    void AAceptarExecute() override;

private:
    void MostrarImagen();
    QChar m_modo = u'A';
    QString m_codigo;
    QString m_rutaImagen;
    bool m_imagenElegida = false;
    QVariantMap m_fila;
};
