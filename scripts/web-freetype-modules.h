/* The FreeType modules the web page's library registers: TrueType outlines (the shipped
   Liberation faces), their tables and glyph names, the automatic hinter for glyphs without
   hints, and anti-aliased rendering. Copied over FreeType's own list by scripts/web-setup. */
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
