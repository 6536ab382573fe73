# The player-visible texts live in one JSON file per mode beside its code (what a translator
# edits); the build turns each into the C++ header of the same name under ${crew_texts_dir},
# which is on the include path of the app and every mode. The generator runs on the build
# machine with this CMake (also under emcmake).
set(crew_texts_dir ${CMAKE_BINARY_DIR}/texts)
set(crew_texts_headers)

# crew_texts(json header namespace [includes...]): `header` (like quiz/quiz_texts.h) from
# `json` (relative to the source tree), its constants in `namespace`; `includes` are the
# hand-written headers declaring the row types of its tables.
function(crew_texts json header namespace)
  set(out ${crew_texts_dir}/${header})
  list(JOIN ARGN "," includes)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_SOURCE_DIR}/${json} -DOUT=${out} -DNAMESPACE=${namespace}
            -DINCLUDES=${includes} -P ${CMAKE_SOURCE_DIR}/tools/texts/gen_texts.cmake
    DEPENDS ${CMAKE_SOURCE_DIR}/${json} ${CMAKE_SOURCE_DIR}/tools/texts/gen_texts.cmake
    COMMENT "Texts: ${header} from ${json}" VERBATIM)
  set(crew_texts_headers ${crew_texts_headers} ${out} PARENT_SCOPE)
endfunction()

crew_texts(app/menu_texts.json app/menu_texts.h app::menu_text app/menu_entries.h)
crew_texts(app/dresser/dresser_texts.json app/dresser/dresser_texts.h app::dresser_text)
crew_texts(app/ad_words.json app/ad_words_texts.h app::ad_text)
crew_texts(maps/map_texts.json maps/map_texts.h maps::text)
crew_texts(puzzle/puzzle_texts.json puzzle/puzzle_texts.h puzzle::text)
crew_texts(quiz/quiz_texts.json quiz/quiz_texts.h quiz::text quiz/quiz_rank.h)
crew_texts(quiz/question_bank.json quiz/question_bank_texts.h quiz::text quiz/question_entry.h)
crew_texts(runner/runner_texts.json runner/runner_texts.h runner::text)
crew_texts(tunnel/tunnel_texts.json tunnel/tunnel_texts.h Corvane::text)
crew_texts(match3/match3_texts.json match3/match3_texts.h match3::text)
crew_texts(tasks/chore_texts.json tasks/chore_texts.h tasks::text)
add_custom_target(crew_texts DEPENDS ${crew_texts_headers})

# A broken file of texts stops the build and names the file and the key (CMake wraps the
# message at a width that depends on the path, so words may stand on separate lines).
foreach(probe two_texts:kTwo.*not.*3 not_json:not.*valid.*JSON number_text:kRows.*row.*0.*field.*1:.*text.*2)
  string(REPLACE ":" ";" probe "${probe}")
  list(GET probe 0 name)
  list(GET probe 1 expect)
  add_test(NAME texts_broken_${name}
           COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_SOURCE_DIR}/tests/data/texts/${name}.json
                   -DOUT=${CMAKE_BINARY_DIR}/texts_probe/never_written.h -DNAMESPACE=probe
                   -P ${CMAKE_SOURCE_DIR}/tools/texts/gen_texts.cmake)
  set_tests_properties(texts_broken_${name} PROPERTIES PASS_REGULAR_EXPRESSION "${name}.json:.*${expect}")
endforeach()
