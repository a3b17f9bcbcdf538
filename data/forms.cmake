# The fillable tax forms and their blank pages for printing, compiled from data/forms/*.txt by
# kvformc beside the program: each source names the form file and the page files it gives.
set(KV_FORM_OUTPUTS
  1040ES.PDF 1040ES_1.WMF 1040ES_2.WMF
  1041ES.PDF 1041ES_1.WMF 1041ES_2.WMF
  W4_CURRENTYEAR.PDF W4_1.WMF W4_FUTUREYEAR.PDF W4_2.WMF
  IRS4868X.PDF IRS4868X.WMF
  # The editions of the other tax years a plan's columns can have.
  IRS4868X_2017.PDF IRS4868X_2017.WMF IRS4868X_2018.PDF IRS4868X_2018.WMF
  1040ES_2016.PDF 1040ES_2016_1.WMF 1040ES_2016_2.WMF
  1040ES_2018.PDF 1040ES_2018_1.WMF 1040ES_2018_2.WMF
  W4_2016.PDF W4_2016.WMF)
list(TRANSFORM KV_FORM_OUTPUTS PREPEND ${KV_DATA_OUT}/)
file(GLOB KV_FORM_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/forms/*.txt)
add_custom_command(
  OUTPUT ${KV_FORM_OUTPUTS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KV_DATA_OUT}
  COMMAND kvformc --out ${KV_DATA_OUT} ${KV_FORM_SOURCES}
  DEPENDS kvformc ${KV_FORM_SOURCES}
  COMMENT "Compiling the tax forms"
  VERBATIM)
list(APPEND KV_DATA_OUTPUTS ${KV_FORM_OUTPUTS})
install(FILES ${KV_FORM_OUTPUTS} DESTINATION share/karvel)
