#pragma once
// Keeps the memory the process frees for its next use instead of handing it
// back to the system at once (see Memoria.cpp). Called once by whatever
// starts talking to the database; later calls do nothing.
void ConservarMemoriaLiberada();
