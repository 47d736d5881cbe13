-- Client requests: the key and the applicant; the request register adds the
-- rest later.
CREATE TABLE SL_Solicitudes (
  idSolicitud IDENTIDAD,
  fecha DATE,
  idSolicitante INTEGER REFERENCES Personas(idPersona),
  idEmpresa INTEGER REFERENCES Empresa(idEmpresa)
);
CREATE INDEX IX_SL_Solicitudes_Solicitante ON SL_Solicitudes(idSolicitante);

-- Each agency reaches only its own rows on the shared server.
AISLAR SL_Solicitudes;
