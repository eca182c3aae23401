/*
 * Compares the XML of a recipe and of its parts with exact texts, and checks two colour
 * computations: the ambient colour of a set of photos and the median-cut palette. The exporter
 * takes its parts as unique pointers, while textures are built on raw pointers to photos, so a
 * test keeps its photo leaves alive until the last Serialize. The parts a document needs go in
 * step by step, and Serialize must fail until the pattern is there. Single elements go through a
 * helper that turns a failure into a word, so that texts and refusals compare alike.
 */
#include <gmock/gmock.h>

#include "Leaf.h"
#include "engine/RecipeExporter/DaxRecipeExporter.h"
#include "engine/RecipeExporter/MedianCut.h"
#include "engine/common/Status.h"
#include "support/BlobBuilder.h"

namespace tessaro {
namespace {

using std::make_unique;

template <typename Record>
std::string textOf(const Record& record) {
  std::string xml;
  return record.Serialize(xml, 0) == kStatusOk ? xml : "refused";
}

TEST(Exporter, WritesTheDocumentOnceItHasEveryPart) {
  const DaxImageMeta photo = test::leafOf({.urlS = "a\\b", .urlM = "<&>", .urlL = "'\"é"});
  auto texture = make_unique<DaxRecipeTexture>(7, &photo);
  // Times are written with six significant digits: a third becomes 0.333333, 123456 stays whole
  // and 1234567 turns into 1.23457e+06. The index 1234567 further down keeps all its digits.
  auto pattern = make_unique<DaxRecipePattern>(Pattern::Simple1A,
                                               PatternTiming{-1.5f, 1.0f / 3, 123456, 1234567});
  // The pattern gets the raw pointer while the test still owns the texture. Moving the unique
  // pointer into the exporter later leaves the object at the same address.
  pattern->AddTexture(texture.get(), -1);
  pattern->AddKeyTimes({0.00001f});

  DaxRecipeExporter exporter;
  std::string xml;
  EXPECT_EQ(exporter.Serialize(xml), kStatusFailed);
  exporter.SetTheme(make_unique<DaxRecipeTheme>(DaxRecipeThemeId::Simple));
  EXPECT_EQ(exporter.Serialize(xml), kStatusFailed);
  exporter.AddMusic(make_unique<DaxRecipeMusic>(300000.0f));
  exporter.AddMusic(make_unique<DaxRecipeMusic>(5.0f));
  EXPECT_EQ(exporter.Serialize(xml), kStatusFailed);
  exporter.AddTexture(std::move(texture));
  EXPECT_EQ(exporter.Serialize(xml), kStatusFailed);
  exporter.AddPattern(std::move(pattern));
  // Added in the opposite order to the text below, where the ambient colours come first: the
  // document fixes the order of its sections, not the caller.
  exporter.AddLastImageIndexBlock(make_unique<DaxRecipeLastImageIndexBlock>(2000.0f, 1234567));
  exporter.AddAmbientColor(make_unique<DaxRecipeAmbientColor>(10.0f, 0, 65, 255));
  ASSERT_EQ(exporter.Serialize(xml), kStatusOk);
  EXPECT_EQ(xml, R"(<?xml version='1.0' encoding='UTF-8'?>
<tyv_recipe version='1.0'>
	<theme id='simple'/>
	<dummy_music duration='300000'/>
	<textures>
		<photo id='7'
		  url_s='a/b'
		  url_m='&lt;&amp;&gt;'
		  url_l='&apos;&quot;é'/>
	</textures>
	<patterns>
		<pattern type='simple_1A'>
			<timing show='-1.5' start='0.333333' end='123456' hide='1.23457e+06'/>
			<resource refId='7' x='0' y='0.0533333' w='1' h='0.893333'>
			</resource>
			<keytimes>
				<keytime time='1e-05'/>
			</keytimes>
		</pattern>
	</patterns>
	<ambient_colors>
		<ambient_color time='10' red='0' green='65' blue='255'/>
	</ambient_colors>
	<last_image_index_blocks>
		<last_image_index_block time='2000' index='1234567'/>
	</last_image_index_blocks>
</tyv_recipe>
)");

  // The document was complete a moment ago, so the failure of this one colour is enough to refuse
  // all of it.
  exporter.AddAmbientColor(make_unique<DaxRecipeAmbientColor>(20.0f, std::vector{&photo}));
  EXPECT_EQ(exporter.Serialize(xml), kStatusFailed);
}

TEST(Exporter, EscapesEveryTextOfTheMusicAndKeepsItsBackslashes) {
  const DaxRecipeMusic::Info info{"A\\B", "a\x01z\x1f", "t\tab", "0x0200", {}};
  const std::string rest = "\t<music_info title='A\\B' artist='a z ' album='t&#9;ab'/>\n</music>\n";
  EXPECT_EQ(textOf(DaxRecipeMusic("it's<1", info)), "<music id='it&apos;s&lt;1'>\n" + rest);
  EXPECT_EQ(textOf(DaxRecipeMusic("c:\\&", "'", info)),
            "<music url='c:\\&amp;' jacket='&apos;'>\n" + rest);
}

TEST(AmbientColor, IsTheColourWithTheMostPixelsOverAllPhotos) {
  const auto photoOf = [](uint8_t a, uint32_t pixels) {
    _ZymMetaSimilarity record = test::plainSimilarity(50, a, 128);
    record.colHist32[0].count = pixels;
    return test::leafOf({.blob = test::BlobBuilder().similarity(record).build()});
  };
  const auto colorOf = [](const std::vector<const DaxImageMeta*>& photos) {
    return textOf(DaxRecipeAmbientColor(0, photos));
  };
  // More pixels than fit into memory, or into 32 bits.
  const DaxImageMeta red = photoOf(170, 3'000'000'000);
  const DaxImageMeta green = photoOf(90, 4'000'000'000);
  const DaxImageMeta blank = photoOf(90, 0);

  qel::Color rgb;
  lab2srgb(50, 170, 128, &rgb[0], &rgb[1], &rgb[2]);
  EXPECT_EQ(colorOf({&red}), textOf(DaxRecipeAmbientColor(0, rgb[0], rgb[1], rgb[2])));
  EXPECT_EQ(colorOf({&red, &green}), colorOf({&green}));
  // The two reds add up to 6,000,000,000 pixels. A 32-bit sum would wrap to 1,705,032,704 and lose
  // to the 4,000,000,000 of green.
  EXPECT_EQ(colorOf({&red, &green, &red}), colorOf({&red}));
  EXPECT_EQ(colorOf({&blank}), "refused");
  EXPECT_EQ(colorOf({}), "refused");
}

TEST(MedianCut, SplitsTheBoxWithTheMostCellsAlongItsWidestChannel) {
  uint8_t pixels[][4] = {{0, 0, 0}, {14, 14, 14}, {200, 7, 7}, {7, 7, 200}, {7, 100, 7}};
  const image_s image{5, 1, pixels[0]};
  const auto entry = [](int red, int green, int blue, uint32_t count) {
    qel::Color lab;
    srgb2lab(red, green, blue, &lab[0], &lab[1], &lab[2]);
    return testing::FieldsAre(qel::packColor(lab), count);
  };
  const MedianCut tree = medcut_init(&image, 5);
  colhist_s palette[5];
  const auto unused = testing::FieldsAre(0, 0);

  // Red and blue are equally wide, and the later channel is cut first.
  ASSERT_EQ(medcut_devide(tree.get(), 2), 0);
  ASSERT_EQ(medcut_get_lab_palette(tree.get(), palette, 5), 0);
  // The cut in blue sets the fourth pixel apart. The other four average to 221 / 4 = 55 in red,
  // 121 / 4 = 30 in green and 28 / 4 = 7 in blue, rounded down.
  EXPECT_THAT(palette, testing::ElementsAre(entry(55, 30, 7, 4), entry(7, 7, 200, 1), unused,
                                            unused, unused));

  // The first two pixels share a cell and stay together.
  ASSERT_EQ(medcut_devide(tree.get(), 5), 0);
  ASSERT_EQ(medcut_get_lab_palette(tree.get(), palette, 5), 0);
  // Five boxes were asked for, but the five pixels fill only four cells, so the division succeeds
  // with four boxes and the last entry stays zero.
  EXPECT_THAT(palette, testing::ElementsAre(entry(7, 7, 7, 2), entry(7, 7, 200, 1),
                                            entry(200, 7, 7, 1), entry(7, 100, 7, 1), unused));

  EXPECT_EQ(medcut_devide(medcut_init(&image, 2).get(), 3), -1);
  EXPECT_EQ(medcut_get_lab_palette(tree.get(), palette, 0), -1);
  const image_s empty{0, 1, pixels[0]};
  EXPECT_EQ(medcut_init(&empty, 4), nullptr);
}

}  // namespace
}  // namespace tessaro
