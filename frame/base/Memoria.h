#pragma once
// Keeps the memory the process frees for its next use instead of handing it
// back to the system at once (see Memoria.cpp). Called once by whatever
// starts talking to the database; later calls do nothing.
void ConservarMemoriaLiberada();

// A holder of much memory that frees it to fill it again at once (a list
// read to its end and read anew: reopened, sorted, searched) asks the process
// to keep that much more of what it frees, so the new rows go where the old
// ones were instead of into pages the system hands out and fills with zeros
// one by one. Given back (the same amount) when the holder goes for good;
// what the process keeps then is the usual amount again.
void RetenerMemoriaLiberada(long long bytes);
void SoltarMemoriaRetenida(long long bytes);
