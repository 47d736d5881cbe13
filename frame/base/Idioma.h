#pragma once
// The program speaks Argentine Spanish whatever the machine is set to: dates,
// month and day names, the separators of numbers, and Qt's own texts (the
// buttons of its dialogs, the file dialog).

namespace Idioma {
// Makes es_AR the default locale and installs Qt's Spanish translations in
// the running application. Returns false when those translations are not
// installed (Qt's texts then stay in English; everything else is Spanish).
bool Preparar();
}
