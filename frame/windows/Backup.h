#pragma once
// The database backup dialog ("Resguardo de Datos (Backup)").
//
// Entry points for the main window:
//   TFBackup::Abrir(parent)                   the "Copia de Seguridad (Backup)" action: opens the
//                                             dialog when the installation is local (modoOffline);
//                                             otherwise does nothing. True when a backup was made.
//   TFBackup::AplicarPoliticaAlCerrar(parent) the backup policy when the main window closes
//                                             (opcionBackup 1 always, 2 when the reminder is due);
//                                             runs the action above when it applies.
#include "base/CapaVentanas.h"
#include "widgets/DialogoBase.h"
#include "net/Ftp.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QToolButton;

class TFBackup : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFBackup(QWidget *parent = nullptr);

    static bool Abrir(QWidget *parent);
    static bool AplicarPoliticaAlCerrar(QWidget *parent);

    // Fills the dialog from the company settings (its creation step).
    void Inicializar();

    QLineEdit *edPath;
    QToolButton *BitBtn3;
    QLabel *LUltimoBackup;
    QGroupBox *rgOpc1;
    QRadioButton *rbSobreescribir, *rbAgregar;
    QGroupBox *GBRecordatorio;
    QSpinBox *MSEDias;
    QCheckBox *CBHacerBackupWeb;
    QLabel *PInfo;

    // The file the last successful backup wrote.
    QString ArchivoGenerado() const { return m_archivo; }

    void BitBtn3Click();
    // Uploads the file to rutaBackupRemoto on the company's FTP server.
    Ftp::TResultado SubirBackup(const QString &archivo);

protected:
    void AAceptarExecute() override;

private:
    QString m_archivo;
};
