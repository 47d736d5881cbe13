-- Foreign keys do not see row-level security: every reference from an
-- agency's table into another agency-owned table also requires the parent
-- row to be one the login may see, so an agency cannot hang or move its rows
-- under another agency's person, property, contract, group or user.
-- A new reference into such a table gets its line in the step that adds it.
AISLAR Usuarios REFERENCIAS idGrupo EN Grupos(idGrupo);
AISLAR Grupos_Modulos_Exe REFERENCIAS idGrupo EN Grupos(idGrupo);
AISLAR Grupos_Menu_Items REFERENCIAS idGrupo EN Grupos(idGrupo);
AISLAR SeguimientosDePersona REFERENCIAS idPersona EN Personas(idPersona);
AISLAR Inmuebles REFERENCIAS idPropietario EN Personas(idPersona), idDerivador EN Personas(idPersona), idColega EN Personas(idPersona), idSolicitanteTasacion EN Personas(idPersona), idTipoInmueble EN TiposDeInmuebles(idTipo);
AISLAR Alquileres REFERENCIAS idInmueble EN Inmuebles(idInmueble), idInquilino EN Personas(idPersona), idRecaudadora EN EntidadesRecaudadoras(idRecaudadora);
AISLAR GarantiasDeAlquiler REFERENCIAS idGarante EN Personas(idPersona);
AISLAR Ventas REFERENCIAS idInmueble EN Inmuebles(idInmueble), idComprador EN Personas(idPersona);
AISLAR Eventos REFERENCIAS IdPersona EN Personas(idPersona), IdPersona2 EN Personas(idPersona), IdPersona3 EN Personas(idPersona), IdPersona4 EN Personas(idPersona);
AISLAR SL_Solicitudes REFERENCIAS idSolicitante EN Personas(idPersona);
AISLAR PagosAlquilerPropEnc REFERENCIAS idAlquiler EN Alquileres(idAlquiler), idPropietario EN Personas(idPersona);
AISLAR LiquidacionesPropietarios REFERENCIAS idPropietario EN Personas(idPersona);
AISLAR MovimientosCtaCte REFERENCIAS idPersona EN Personas(idPersona);
AISLAR AtributosDinamicosDeInmueble REFERENCIAS idAtributoDinamico EN AtributosDinamicos(idAtributoDinamico);
AISLAR SL_AtributosDinamicosDeSolicitud REFERENCIAS idAtributoDinamico EN AtributosDinamicos(idAtributoDinamico);
AISLAR OperacionesDeInmueble REFERENCIAS idInmueble EN Inmuebles(idInmueble);
AISLAR GastosFijosDeInmueble REFERENCIAS idInmueble EN Inmuebles(idInmueble), idGastoFijoGenerico EN GastosFijosGenericos(idGastoFijoGenerico);
AISLAR PublicacionesDeInmueble REFERENCIAS idInmueble EN Inmuebles(idInmueble);
AISLAR Imagenes REFERENCIAS idInmueble EN Inmuebles(idInmueble);
AISLAR InmueblesComparables REFERENCIAS idInmueble EN Inmuebles(idInmueble);
AISLAR Documentos REFERENCIAS idInmueble EN Inmuebles(idInmueble);
AISLAR DerivacionesEventos REFERENCIAS idEvento EN Eventos(idEvento), idResponsable EN Usuarios(idUsuario), idUsuario EN Usuarios(idUsuario);
AISLAR DerivacionesEventosDet REFERENCIAS idDerivacion EN DerivacionesEventos(idDerivacion), idUsuario EN Usuarios(idUsuario);
AISLAR ReservasDeAlquiler REFERENCIAS idInmueble EN Inmuebles(idInmueble), idAlquiler EN Alquileres(idAlquiler), idPersona EN Personas(idPersona), idMartillero EN Personas(idPersona), idRecaudadora EN EntidadesRecaudadoras(idRecaudadora);
AISLAR SL_SeguimientosDeSolicitud REFERENCIAS idInmueble EN Inmuebles(idInmueble);
AISLAR MensajesEmpresasExcluidos REFERENCIAS idMensaje EN MensajesParaEmpresas(idMensaje);
AISLAR GastosNuevoAlquiler REFERENCIAS idAlquiler EN Alquileres(idAlquiler);
AISLAR AlarmasDeAlquiler REFERENCIAS idAlarmaGenerica EN Alarmas(idAlarma);
AISLAR PagosAlquilerEnc REFERENCIAS idAlquiler EN Alquileres(idAlquiler);
AISLAR ConceptosProgramadosInquilinos REFERENCIAS idAlquiler EN Alquileres(idAlquiler), idPagoAplicado EN PagosAlquilerEnc(idPago);
AISLAR ConceptosProgramadosPropietarios REFERENCIAS idAlquiler EN Alquileres(idAlquiler);
AISLAR ENTRADA_SALIDA REFERENCIAS idRecaudadora EN EntidadesRecaudadoras(idRecaudadora);
AISLAR AlquilerTemporalEnc REFERENCIAS idInmueble EN Inmuebles(idInmueble), idInquilino EN Personas(idPersona), idPropietario EN Personas(idPersona);
