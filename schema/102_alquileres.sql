-- Rental contracts and their guarantors: the key and the person columns;
-- the contract register adds the rest in later steps.
CREATE TABLE Alquileres (
  idAlquiler IDENTIDAD,
  idInmueble INTEGER REFERENCES Inmuebles(idInmueble),
  idInquilino INTEGER REFERENCES Personas(idPersona),
  idEmpresa INTEGER REFERENCES Empresa(idEmpresa)
);
CREATE INDEX IX_Alquileres_Inquilino ON Alquileres(idInquilino);
CREATE INDEX IX_Alquileres_Inmueble ON Alquileres(idInmueble);

CREATE TABLE GarantiasDeAlquiler (
  idAlquiler INTEGER NOT NULL REFERENCES Alquileres(idAlquiler),
  idGarante INTEGER NOT NULL REFERENCES Personas(idPersona),
  Obs VARCHAR(100),
  PRIMARY KEY (idAlquiler, idGarante)
);
CREATE INDEX IX_GarantiasDeAlquiler_Garante ON GarantiasDeAlquiler(idGarante);

-- Each agency reaches only its own rows on the shared server.
AISLAR Alquileres;
AISLAR GarantiasDeAlquiler POR idAlquiler EN Alquileres(idAlquiler);
