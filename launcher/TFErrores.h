#pragma once
// The window in which the update program shows what went wrong while fetching
// the update information or the program, with the usual remedies on tabs of
// their own. The caller fills its lines, chooses the visible tabs, shows it
// modally and frees it.
#include "base/CapaVentanas.h"
#include <QDialog>

struct TFallo;
class QLabel;
class QPlainTextEdit;
class QTabWidget;

class TFErrores : public QDialog {
    Q_OBJECT
public:
    explicit TFErrores(QWidget *parent = nullptr);

    // One line at the end (an empty text appends an empty line).
    void AgregarLinea(const QString &texto);
    // The tab on the rights the installation folder needs.
    void MostrarSolapaAdministrador(bool visible);
    // The tab on a network that blocks the download.
    void MostrarSolapaAntivirus(bool visible);
    QString Texto() const;

    // The update-error lines of a failure and the tabs they point to.
    void Llenar(const TFallo &fallo);
    // Creates the window, fills it, shows it modally and frees it.
    static void Mostrar(const TFallo &fallo, QWidget *parent);

    enum { SolapaErrores, SolapaPermisos, SolapaBloqueo };
    QLabel *lblEncabezado;
    QTabWidget *pcSolapas;
    QPlainTextEdit *mmErrores;
};

// Opens the installation guide (a setting) in the browser; when it cannot,
// says so and points to the maker's web site.
void AbrirGuiaInstalacion();
