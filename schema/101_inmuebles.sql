-- Properties: the key and the person columns; the property register adds
-- the rest of its columns in later steps.
CREATE TABLE Inmuebles (
  idInmueble IDENTIDAD,
  idPropietario INTEGER REFERENCES Personas(idPersona),
  idDerivador INTEGER REFERENCES Personas(idPersona),
  idColega INTEGER REFERENCES Personas(idPersona),
  idSolicitanteTasacion INTEGER REFERENCES Personas(idPersona),
  idEmpresa INTEGER REFERENCES Empresa(idEmpresa)
);
CREATE INDEX IX_Inmuebles_Propietario ON Inmuebles(idPropietario);
CREATE INDEX IX_Inmuebles_Derivador ON Inmuebles(idDerivador);
CREATE INDEX IX_Inmuebles_Colega ON Inmuebles(idColega);
CREATE INDEX IX_Inmuebles_SolicitanteTasacion ON Inmuebles(idSolicitanteTasacion);
CREATE INDEX IX_Inmuebles_Empresa ON Inmuebles(idEmpresa);

-- Each agency reaches only its own rows on the shared server.
AISLAR Inmuebles;
