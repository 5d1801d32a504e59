# The converter's sources that every build compiles, the web page's
# included: none of durable/'s file services (only its output names), and
# nothing of a platform. Relative to conversion/.
set(PELKONV_CORE_SOURCES
  run/conversion_run.cc
  run/station_call.cc
  run/creation_time.cc
  checks/problem_columns.cc
  checks/duplicate_window.cc
  checks/problem_report.cc
  checks/record_check.cc
  targets/targets.cc
  targets/dx4win/adif_writer.cc
  targets/dx4win/dx4win_target.cc
  targets/dx4win/record_translation.cc
  targets/adif/adi_writer.cc
  targets/adif/adx_writer.cc
  targets/adif/standard_header.cc
  targets/adif/standard_record.cc
  targets/adif/standard_target.cc
  qso/calendar.cc
  qso/date_order_name.cc
  qso/date_survey.cc
  qso/derived_texts.cc
  qso/qso_reader.cc
  export/band_plan.cc
  export/export_reader.cc
  export/line_count.cc
  durable/output_names.cc
  text/byte_scan.cc
  text/cp1250.cc
  text/transliteration.cc
)
