/*
 * Makes a backup of the database from a dialog: the user picks the destination, whether to
 * overwrite or append, and whether to upload the copy as well. Inicializar() fills the widgets
 * from ParametrosEmpresa and must run before the dialog is shown, as Abrir() does. Accepting runs
 * three steps in a fixed order: generate the file, register its date, upload it. A failure in one
 * step warns, skips the rest and leaves the dialog open; accept() comes after the last.
 */
#include "windows/Backup.h"
#include "session/CopiaSeguridad.h"
#include "base/Error.h"
#include "session/Globales.h"
#include "widgets/Mensajes.h"
#include "net/Red.h"
#include "base/Claves.h"
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TFBackup::TFBackup(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    SetTitulo(QStringLiteral("Resguardo de Datos (Backup)"));
    ACancelar->setText(QStringLiteral("Cerrar"));
    setMinimumWidth(620);
    auto *v = new QVBoxLayout(Cuerpo());

    edPath = new QLineEdit;
    BitBtn3 = new QToolButton;
    BitBtn3->setText(QStringLiteral("..."));
    auto *ruta = new QHBoxLayout;
    ruta->addWidget(new QLabel(QStringLiteral("Guardar en:")));
    ruta->addWidget(edPath, 1);
    ruta->addWidget(BitBtn3);
    v->addLayout(ruta);

    LUltimoBackup = new QLabel;
    v->addWidget(LUltimoBackup);

    rgOpc1 = new QGroupBox(QStringLiteral(" Opción de Copia "));
    auto *vo = new QVBoxLayout(rgOpc1);
    rbSobreescribir = new QRadioButton(QStringLiteral("        Sobreescribir dispositivo existente"));
    rbAgregar = new QRadioButton(QStringLiteral("        Agregar al dispositivo existente"));
    // Radio buttons with the same parent exclude each other, so one of the two is checked from
    // here on and AAceptarExecute() needs to look at rbAgregar alone.
    rbSobreescribir->setChecked(true);
    vo->addWidget(rbSobreescribir);
    vo->addWidget(rbAgregar);
    v->addWidget(rgOpc1);

    GBRecordatorio = new QGroupBox(QStringLiteral("Recordatorio Activo"));
    auto *hr = new QHBoxLayout(GBRecordatorio);
    MSEDias = new QSpinBox;
    // The spin box clamps what Inicializar() sets: a stored 0 shows as 1 and a stored 20 as 15,
    // and the clamped number is what gets registered.
    MSEDias->setRange(1, 15);
    // Changed only with its arrows.
    if (auto *texto = MSEDias->findChild<QLineEdit *>()) texto->setReadOnly(true);
    hr->addWidget(new QLabel(QStringLiteral("Recordando cada")));
    hr->addWidget(MSEDias);
    hr->addWidget(new QLabel(QStringLiteral("Días.")));
    hr->addStretch(1);
    v->addWidget(GBRecordatorio);

    CBHacerBackupWeb = new QCheckBox(QStringLiteral("Realizar copia de seguridad en Varentis ( Recomendado, requiere internet)"));
    v->addWidget(CBHacerBackupWeb);

    PInfo = new QLabel(QStringLiteral("Procesando, aguarde por favor ..."));
    PInfo->setAlignment(Qt::AlignCenter);
    PInfo->setStyleSheet(QStringLiteral("font-weight: bold; padding: 8px;"));
    PInfo->setVisible(false);
    v->addWidget(PInfo);
    v->addStretch(1);

    connect(BitBtn3, &QToolButton::clicked, this, [this] { BitBtn3Click(); });
}

// Outside an offline installation it returns false without building the dialog. Otherwise the
// result is that of exec(), so a backup whose registration or upload failed, and whose dialog was
// then closed, gives false.
bool TFBackup::Abrir(QWidget *parent)
{
    if (!ParametrosEmpresa.modoOffline) return false;
    TFBackup d(parent);
    d.Inicializar();
    return d.exec() == QDialog::Accepted;
}

// False means either that no backup was due today or that the dialog ended without being accepted;
// the caller cannot tell the two apart.
bool TFBackup::AplicarPoliticaAlCerrar(QWidget *parent)
{
    if (!CopiaSeguridad::CorrespondeAlCerrar(ParametrosEmpresa, QDate::currentDate())) return false;
    return Abrir(parent);
}

void TFBackup::Inicializar()
{
    const QDate hoy = QDate::currentDate();
    // Mode 2 is the one with a reminder. AAceptarExecute() makes the same test before it stores
    // the days, so both must change together.
    GBRecordatorio->setVisible(ParametrosEmpresa.opcionBackup == 2);
    MSEDias->setValue(ParametrosEmpresa.diasRecordatorioBackup);
    LUltimoBackup->setText(CopiaSeguridad::LineaUltimoBackup(ParametrosEmpresa.fechaUltBackup, hoy));
    TDriverBD driver = TDriverBD::SQLite;
    try {
        driver = CopiaSeguridad::OrigenActual().driver;
    } catch (const EZupel &) {
        // Without a connection the name keeps the embedded database's extension.
    }
    edPath->setText(CopiaSeguridad::ArchivoPorDefecto(ParametrosEmpresa, hoy, driver));
    CBHacerBackupWeb->setChecked(!ParametrosEmpresa.rutaBackupRemoto.isEmpty());
}

void TFBackup::BitBtn3Click()
{
    const QString archivo = Mensajes::ElegirArchivo(IServicioMensajes::TTipo::GuardarArchivo, QStringLiteral("Guardar en"),
                                                    edPath->text(), QStringLiteral("Todos los Archivos (*)"));
    // An empty answer means nothing was chosen, and the path already typed stays.
    if (!archivo.isEmpty()) edPath->setText(archivo);
}

// Reports an EZupel through the result instead of letting it out, so the caller has one failure
// path for a password that cannot be deciphered and for a transfer that fails.
Ftp::TResultado TFBackup::SubirBackup(const QString &archivo)
{
    Ftp::TResultado r;
    try {
        const Ftp::TServidor servidor{ParametrosEmpresa.ftpHost, ParametrosEmpresa.ftpUser,
                                      Claves::DescifrarSecreto(ParametrosEmpresa.ftpPassword)};
        Ftp::TOpciones opciones;
        opciones.msSinArranque = 30000;
        const QString carpeta = ParametrosEmpresa.rutaBackupRemoto;
        // The lambda writes to r and reads the other locals by reference, so this relies on the
        // call not returning until the upload has ended.
        Red::EsperarSinBloquear([&] { r = Ftp::Subir(servidor, archivo, carpeta, QFileInfo(archivo).fileName(), opciones); });
    } catch (const EZupel &e) {
        r.ok = false;
        r.error = e.Mensaje();
    }
    return r;
}

void TFBackup::AAceptarExecute()
{
    TFDialogoBaseMDI::AAceptarExecute();
    if (edPath->text().trimmed().isEmpty()) {
        MensajeInformacion(QStringLiteral("Debe indicar la ruta del archivo a generar."));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    PInfo->setVisible(true);
    // Runs on each way out, early returns and exceptions included. Qt keeps override cursors on a
    // stack, so the one set above needs exactly one restore.
    const auto restaurar = qScopeGuard([this] {
        PInfo->setVisible(false);
        QApplication::restoreOverrideCursor();
    });
    const QString mensajeError = QStringLiteral("No se pudo realizar la operación.\n");

    QString archivo, error;
    try {
        // Everything the copy needs is read from the connection and the widgets before the work
        // starts; the lambda touches no widget.
        const CopiaSeguridad::TOrigen origen = CopiaSeguridad::OrigenActual();
        const auto modo = rbAgregar->isChecked() ? CopiaSeguridad::TModo::Agregar : CopiaSeguridad::TModo::Sobreescribir;
        const QString destino = edPath->text();
        const QDateTime ahora = QDateTime::currentDateTime();
        Red::EsperarSinBloquear([&] {
            // Caught inside the work, so that an EZupel from the copy crosses the wait as text in
            // error and not as an exception. The outer catch covers what fails before the work
            // begins, such as getting the origin.
            try {
                archivo = CopiaSeguridad::Generar(origen, destino, modo, ahora);
            } catch (const EZupel &e) {
                error = e.Mensaje();
            }
        });
    } catch (const EZupel &e) {
        error = e.Mensaje();
    }
    if (!error.isEmpty()) {
        MensajeAdvertencia(mensajeError + error
                           + QStringLiteral("\n\nNo se generó el Backup: el Backup anterior y la fecha del último Backup "
                                            "no se modificaron."));
        return;
    }
    // Kept as soon as the file exists: ArchivoGenerado() returns it even if registering or
    // uploading fails next.
    m_archivo = archivo;
    try {
        // Without the reminder mode the spin box is hidden, so its value is not passed on and
        // nullopt goes in its place.
        const bool conRecordatorio = ParametrosEmpresa.opcionBackup == 2;
        CopiaSeguridad::Registrar(QDate::currentDate(), conRecordatorio ? std::optional<int>(MSEDias->value()) : std::nullopt);
    } catch (const EZupel &e) {
        MensajeAdvertencia(mensajeError + QStringLiteral("El Backup se generó en «%1», pero no se pudo registrar su fecha: ").arg(archivo)
                           + e.Mensaje());
        return;
    }
    // The upload comes last: by now the local copy exists and its date is registered, and a failed
    // upload undoes neither. Accepting again repeats all the steps, the copy included.
    if (CBHacerBackupWeb->isChecked()) {
        const Ftp::TResultado r = SubirBackup(archivo);
        if (!r.ok) {
            MensajeAdvertencia(mensajeError + QStringLiteral("El Backup se generó en «%1», pero no se pudo subir al servidor: ").arg(archivo)
                               + r.error);
            return;
        }
    }
    // Generar() returns the name it really wrote, which may differ from the one typed; only then
    // is it shown. QFileInfo compares file locations and not text, so two spellings of one path
    // count as equal.
    const bool otroNombre = QFileInfo(archivo) != QFileInfo(edPath->text().trimmed());
    Mensajes::Informacion(QStringLiteral("El Backup fue realizado satisfactoriamente.")
                              + (otroNombre ? QStringLiteral("\nArchivo: ") + archivo : QString()),
                          QStringLiteral("Backup realizado"));
    accept();
}
